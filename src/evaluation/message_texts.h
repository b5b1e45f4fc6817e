// SPDX-License-Identifier: MIT
#pragma once
// The texts of the guards of rotation and counting, which the checks before them leave
// unreached. The manual's chapter of messages lists every text of this file.
#include "state/translation.h"

namespace vordalix::message_text {

inline const char* channel_blocks_mismatch()
{
    return translated("Die Zahl der auszuwertenden Meßpunkte paßt nicht zu den Meßwerten der Kanäle 1 und 2");
}
inline const char* too_many_force_pairs() { return translated("Es gibt höchstens 16777216 Kraftpaare"); }

}  // namespace vordalix::message_text
