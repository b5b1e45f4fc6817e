// SPDX-License-Identifier: MIT
#pragma once
// The storage types every computation uses. All arithmetic is done in Extended
// and rounded only when a result is stored into one of the narrower types.
#include <cfloat>
#include <cstdint>

namespace vordalix {

using Integer = std::int32_t;
using Single = float;
using Extended = long double;

static_assert(LDBL_MANT_DIG == 64, "Extended must be the x87 80-bit format with a 64-bit significand");
static_assert(FLT_MANT_DIG == 24, "Single must be IEEE 754 binary32");

}  // namespace vordalix
