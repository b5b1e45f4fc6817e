// SPDX-License-Identifier: MIT
#pragma once
// The texts of the messages the parameter fields and the parameter file show. The manual's
// chapter of messages lists every text of this file.
#include <string>

#include "state/message_texts.h"
#include "state/translation.h"

namespace vordalix::message_text {

// Character and integer checks (warnings).
inline const char* not_a_positive_real() { return translated("Eingegebener Wert ist keine positive reelle Zahl!"); }
inline const char* not_a_real() { return translated("Eingegebener Wert ist keine reelle Zahl!"); }
// "Eingegebener Wert ist kein positiver Integer" (not_a_positive_integer) is the state's:
// the diagram's list of grey levels shows it too.

// Rules applied when a field is left.
inline const char* lower_bound()
{
    return translated("Die untere Bereichsgrenze muß kleiner sein als die obere");
}  // error
inline const char* upper_bound()
{
    return translated("Die obere Bereichsgrenze muß größer sein als die untere");
}  // error
inline const char* no_divisor()
{
    return translated("Die Schrittweite ist kein vollständiger Teiler des Dichtebereiches!");
}  // warning
inline const char* zaehnezahl() { return translated("Zähnezahl muß ein positiver Integerwert sein!"); }  // error
inline const char* bohrungsdurchmesser()
{
    return translated("Der Bohrungsdurchmesser muß größer sein als der Fräserdurchmesser!");
}  // warning
inline const char* fraeserdurchmesser()
{
    return translated("Der Fräserdurchmesser muß kleiner sein als der Bohrungsdurchmesser!");
}  // warning

// Loading the parameter file (information): the program's own file, or another one by
// its visible name.
inline const char* file_missing() { return translated("Die Datei \"default.val\" konnte nicht geladen werden!"); }
inline std::string named_file_missing(const std::string& name)
{
    return formatted("Die Datei \"%1$s\" konnte nicht geladen werden!", {name});
}

// "OK" before every parameter is accepted (error), and the parameter file's cause of it.
inline const char* not_enough_parameters() { return translated("Nicht genügend Parameter"); }
inline std::string missing_key(const std::string& key, bool lf_in_line)
{
    return lf_in_line
               ? formatted("%1$s: in der Parameterdatei fehlt der Schlüssel \"%2$s\" (ihre Zeilen enden mit LF"
                           " statt mit CR LF und werden als eine Zeile gelesen)",
                           {not_enough_parameters(), key})
               : formatted("%1$s: in der Parameterdatei fehlt der Schlüssel \"%2$s\"", {not_enough_parameters(), key});
}
inline std::string missing_value(const std::string& key)
{
    return formatted("%1$s: die Parameterdatei endet nach dem Schlüssel \"%2$s\" ohne seinen Wert",
                     {not_enough_parameters(), key});
}
inline std::string force_channels_missing()
{
    return formatted("%1$s: Kanal 1 Fx und Kanal 2 Fy müssen vorhanden sein (CheckBox1.checked und CheckBox2.checked"
                     " TRUE)",
                     {not_enough_parameters()});
}

// Where in the parameter file a value failed: after a conversion error, which quotes the
// value itself, or after another error with the value (shown as quoted_input shows it).
inline std::string failed_line(const std::string& shown, const std::string& line, const std::string& key)
{
    return formatted("%1$s (Zeile %2$s, \"%3$s\")", {shown, line, key});
}
inline std::string failed_value(const std::string& shown, const std::string& value, const std::string& line,
                                const std::string& key)
{
    return formatted("%1$s: der Wert '%2$s' in Zeile %3$s, \"%4$s\"", {shown, value, line, key});
}
// The backup of the parameter file could not be written (name its visible name, cause the
// file layer's text): nothing was saved.
inline std::string backup_not_written(const std::string& name, const std::string& cause)
{
    return formatted("Die Sicherung %1$s kann nicht geschrieben werden (%2$s); die Parameter wurden nicht gespeichert",
                     {name, cause});
}

// A parameter file whose class width is 0, after the error the division gave.
inline std::string zero_class_width(const std::string& shown)
{
    return formatted("%1$s: die Schrittweite (dichte_schrittweite) ist 0", {shown});
}

}  // namespace vordalix::message_text
