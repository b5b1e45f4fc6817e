// SPDX-License-Identifier: MIT
#pragma once
// The texts of the messages the parameter fields and the parameter file show.
namespace vordalix::message_text {

// Character and integer checks (warnings).
inline constexpr const char* not_a_positive_real = "Eingegebener Wert ist keine positive reelle Zahl!";
inline constexpr const char* not_a_real = "Eingegebener Wert ist keine reelle Zahl!";
inline constexpr const char* not_a_positive_integer = "Eingegebener Wert ist kein positiver Integer";

// Rules applied when a field is left.
inline constexpr const char* lower_bound = "Die untere Bereichsgrenze muß kleiner sein als die obere";  // error
inline constexpr const char* upper_bound = "Die obere Bereichsgrenze muß größer sein als die untere";   // error
inline constexpr const char* no_divisor =
    "Die Schrittweite ist kein vollständiger Teiler des Dichtebereiches!";                  // warning
inline constexpr const char* zaehnezahl = "Zähnezahl muß ein positiver Integerwert sein!";  // error
inline constexpr const char* bohrungsdurchmesser =
    "Der Bohrungsdurchmesser muß größer sein als der Fräserdurchmesser!";  // warning
inline constexpr const char* fraeserdurchmesser =
    "Der Fräserdurchmesser muß kleiner sein als der Bohrungsdurchmesser!";  // warning

// Loading the parameter file (information).
inline constexpr const char* file_missing = "Die Datei \"default.val\" konnte nicht geladen werden!";

}  // namespace vordalix::message_text
