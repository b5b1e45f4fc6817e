// SPDX-License-Identifier: MIT
#pragma once
// The texts of the refusals of the evaluation run: parameters that would give no result
// or divide by zero, and a recording longer than the run takes. The manual's chapter of
// messages lists every text of this file.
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

}  // namespace vordalix::message_text
