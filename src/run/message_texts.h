// SPDX-License-Identifier: MIT
#pragma once
// The texts of the refusals of the evaluation run: parameters that would give no result
// or divide by zero, a recording longer than the run takes, and a run's record that
// cannot be read back. The manual's chapter of messages lists every text of this file.
#include <cstddef>
#include <string>

namespace vordalix::message_text {

// The duration test after the counts are shown (an error box, and the run stops).
inline constexpr const char* duration_too_long = "Meßdauer wurde zu groß gewählt!";

// A range whose lower bound lies above its upper one, and a negative class width, give
// no classes to count into: the run refuses them before the file is read.
inline constexpr const char* reversed_range =
    "Die untere Grenze des Dichtebereichs liegt über der oberen; es gibt keine Klasse auszuwerten";
inline constexpr const char* negative_width = "Die Schrittweite ist kleiner als 0; es gibt keine Klasse auszuwerten";

// A cutter geometry the angle would divide by.
inline constexpr const char* zero_cutter = "Der Fräserdurchmesser darf nicht 0 sein";
inline constexpr const char* equal_diameters = "Bohrungsdurchmesser und Fräserdurchmesser dürfen nicht gleich sein";

// No sample to evaluate.
inline constexpr const char* no_samples =
    "Die Meßdauer ist kürzer als ein Abtastintervall; es gibt keinen Meßpunkt auszuwerten";
inline constexpr const char* sampling_interval_not_positive =
    "Das Abtastintervall der Meßdatei (XSCALE) ist nicht größer als 0; es gibt keinen Meßpunkt auszuwerten";

inline constexpr const char* too_many_values_per_channel =
    "Die Meßdatei enthält mehr als 16777216 Meßwerte je Kanal; ausgewertet werden höchstens 16777216 Meßwerte je Kanal";

// A run's record that cannot be read back (record: its visible name): no JSON text (at:
// the byte where reading stopped), another format, or a field missing or in another form.
inline std::string record_no_json(const std::string& record, std::size_t at)
{
    return "Das Protokoll " + record + " ist kein lesbarer JSON-Text (Byte " + std::to_string(at) + ")";
}
inline std::string record_wrong_format(const std::string& record)
{
    return "Die Datei " + record + " ist kein Protokoll einer Auswertung dieses Programms";
}
inline std::string record_bad_field(const std::string& record, const std::string& field)
{
    return "Das Protokoll " + record + " hat kein gültiges Feld \"" + field + "\"";
}

}  // namespace vordalix::message_text
