// SPDX-License-Identifier: MIT
#pragma once
// The texts of the messages the parameter fields and the parameter file show. The manual's
// chapter of messages lists every text of this file.
#include <string>

#include "state/message_texts.h"

namespace vordalix::message_text {

// Character and integer checks (warnings).
inline constexpr const char* not_a_positive_real = "Eingegebener Wert ist keine positive reelle Zahl!";
inline constexpr const char* not_a_real = "Eingegebener Wert ist keine reelle Zahl!";
// "Eingegebener Wert ist kein positiver Integer" (not_a_positive_integer) is the state's:
// the diagram's list of grey levels shows it too.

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

// Loading the parameter file (information): the program's own file, or another one by
// its visible name.
inline constexpr const char* file_missing = "Die Datei \"default.val\" konnte nicht geladen werden!";
inline std::string named_file_missing(const std::string& name)
{
    return "Die Datei \"" + name + "\" konnte nicht geladen werden!";
}

// "OK" before every parameter is accepted (error), and the parameter file's cause of it.
inline constexpr const char* not_enough_parameters = "Nicht genügend Parameter";
inline std::string missing_key(const std::string& key, bool lf_in_line)
{
    return std::string(not_enough_parameters) + ": in der Parameterdatei fehlt der Schlüssel \"" + key
           + (lf_in_line ? "\" (ihre Zeilen enden mit LF statt mit CR LF und werden als eine Zeile gelesen)" : "\"");
}
inline std::string missing_value(const std::string& key)
{
    return std::string(not_enough_parameters) + ": die Parameterdatei endet nach dem Schlüssel \"" + key
           + "\" ohne seinen Wert";
}
inline std::string force_channels_missing()
{
    return std::string(not_enough_parameters)
           + ": Kanal 1 Fx und Kanal 2 Fy müssen vorhanden sein (CheckBox1.checked und CheckBox2.checked TRUE)";
}

// Where in the parameter file a value failed: after a conversion error, which quotes the
// value itself, or after another error with the value (shown as quoted_input shows it).
inline std::string failed_line(const std::string& shown, const std::string& line, const std::string& key)
{
    return shown + " (Zeile " + line + ", \"" + key + "\")";
}
inline std::string failed_value(const std::string& shown, const std::string& value, const std::string& line,
                                const std::string& key)
{
    return shown + ": der Wert '" + value + "' in Zeile " + line + ", \"" + key + "\"";
}
// The backup of the parameter file could not be written (name its visible name, cause the
// file layer's text): nothing was saved.
inline std::string backup_not_written(const std::string& name, const std::string& cause)
{
    return "Die Sicherung " + name + " kann nicht geschrieben werden (" + cause
           + "); die Parameter wurden nicht gespeichert";
}

// A parameter file whose class width is 0, after the error the division gave.
inline std::string zero_class_width(const std::string& shown)
{
    return shown + ": die Schrittweite (dichte_schrittweite) ist 0";
}

}  // namespace vordalix::message_text
