// SPDX-License-Identifier: MIT
#pragma once
// The texts of the refusals of the evaluation run: parameters that would give no result
// or divide by zero, a recording longer than the run takes, and a run's record that
// cannot be read back. The manual's chapter of messages lists every text of this file.
#include <cstddef>
#include <string>

#include "state/translation.h"

namespace vordalix::message_text {

// The duration test after the counts are shown (an error box, and the run stops).
inline const char* duration_too_long() { return translated("Meßdauer wurde zu groß gewählt!"); }

// A range whose lower bound lies above its upper one, and a negative class width, give
// no classes to count into: the run refuses them before the file is read.
inline const char* reversed_range()
{
    return translated("Die untere Grenze des Dichtebereichs liegt über der oberen; es gibt keine Klasse auszuwerten");
}
inline const char* negative_width()
{
    return translated("Die Schrittweite ist kleiner als 0; es gibt keine Klasse auszuwerten");
}

// A cutter geometry the angle would divide by.
inline const char* zero_cutter() { return translated("Der Fräserdurchmesser darf nicht 0 sein"); }
inline const char* equal_diameters()
{
    return translated("Bohrungsdurchmesser und Fräserdurchmesser dürfen nicht gleich sein");
}

// No sample to evaluate.
inline const char* no_samples()
{
    return translated("Die Meßdauer ist kürzer als ein Abtastintervall; es gibt keinen Meßpunkt auszuwerten");
}
inline const char* sampling_interval_not_positive()
{
    return translated(
        "Das Abtastintervall der Meßdatei (XSCALE) ist nicht größer als 0; es gibt keinen Meßpunkt auszuwerten");
}

inline const char* too_many_values_per_channel()
{
    return translated("Die Meßdatei enthält mehr als 16777216 Meßwerte je Kanal; ausgewertet werden höchstens 16777216 "
                      "Meßwerte je Kanal");
}

// A run's record that cannot be read back (record: its visible name): no JSON text (at:
// the byte where reading stopped), another format, or a field missing or in another form.
inline std::string record_no_json(const std::string& record, std::size_t at)
{
    return formatted("Das Protokoll %1$s ist kein lesbarer JSON-Text (Byte %2$s)", {record, std::to_string(at)});
}
inline std::string record_wrong_format(const std::string& record)
{
    return formatted("Die Datei %1$s ist kein Protokoll einer Auswertung dieses Programms", {record});
}
inline std::string record_bad_field(const std::string& record, const std::string& field)
{
    return formatted("Das Protokoll %1$s hat kein gültiges Feld \"%2$s\"", {record, field});
}

}  // namespace vordalix::message_text
