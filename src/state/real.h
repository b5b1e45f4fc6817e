// SPDX-License-Identifier: MIT
#pragma once
// Real: the 6-byte floating-point type of the parameters and scalar results.
// Only its values matter (no file holds its byte layout), so a Real is held as a
// double that always lies on the Real grid: 40-bit significand, magnitudes from
// 2^-128 to just under 2^127, no infinities, no NaN, no denormals.
#include "state/storage_types.h"

namespace vordalix {

class Real {
public:
    constexpr Real() = default;

    // Rounds to the nearest 40-bit significand, a tie away from zero. A magnitude
    // below 2^-128 becomes 0; one too large raises "Überlauf bei Gleitkomma-Operation".
    static Real from(Extended x);

    constexpr Extended value() const { return value_; }
    constexpr operator Extended() const { return value_; }  // NOLINT: widening is the rule

    friend constexpr bool operator==(Real a, Real b) { return a.value_ == b.value_; }

private:
    double value_ = 0.0;
};

// π held in the Real format (3.1415926535883045...).
Real real_pi();

}  // namespace vordalix
