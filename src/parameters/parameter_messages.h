#pragma once
// The texts of the messages the parameter fields and the parameter file show.
namespace vordalix::meldung {

// Character and integer checks (warnings).
inline constexpr const char* keine_positive_reelle_zahl = "Eingegebener Wert ist keine positive reelle Zahl!";
inline constexpr const char* keine_reelle_zahl = "Eingegebener Wert ist keine reelle Zahl!";
inline constexpr const char* kein_positiver_integer = "Eingegebener Wert ist kein positiver Integer";

// Rules applied when a field is left.
inline constexpr const char* untere_grenze = "Die untere Bereichsgrenze muß kleiner sein als die obere";      // error
inline constexpr const char* obere_grenze = "Die obere Bereichsgrenze muß größer sein als die untere";        // error
inline constexpr const char* kein_teiler = "Die Schrittweite ist kein vollständiger Teiler des Dichtebereiches!";  // warning
inline constexpr const char* zaehnezahl = "Zähnezahl muß ein positiver Integerwert sein!";  // error
inline constexpr const char* bohrungsdurchmesser =
    "Der Bohrungsdurchmesser muß größer sein als der Fräserdurchmesser!";  // warning
inline constexpr const char* fraeserdurchmesser =
    "Der Fräserdurchmesser muß kleiner sein als der Bohrungsdurchmesser!";  // warning

// Loading the parameter file (information).
inline constexpr const char* datei_fehlt = "Die Datei \"default.val\" konnte nicht geladen werden!";

}  // namespace vordalix::meldung
