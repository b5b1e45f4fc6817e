// SPDX-License-Identifier: MIT
#pragma once
// Sine and cosine of an extended angle in radians, for the rotation of every force
// sample. The x87 instruction fsincos is several times faster than the library's
// sincosl, but it reduces its argument with a 66-bit π, so its error grows with the
// angle (and it refuses angles of 2^63 and more). Up to sincos_x87_limit the two
// give the same Single results of a rotation; beyond it the library function is used.
#include "state/storage_types.h"

namespace vordalix {

struct SinCos {
    Extended sin = 0;
    Extended cos = 0;
};

// Angles below this magnitude go to fsincos, the others to sincosl.
inline constexpr Extended sincos_x87_limit = 65536.0L;

SinCos sin_cos(Extended phi);

// The two ways separately (the x87 one only for |phi| < 2^63; elsewhere it is sincosl).
SinCos sin_cos_x87(Extended phi);
SinCos sin_cos_library(Extended phi);

}  // namespace vordalix
