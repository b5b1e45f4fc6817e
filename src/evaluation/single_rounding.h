// SPDX-License-Identifier: MIT
#pragma once
// Whether a double and every value near it round to the same Single: the test that lets
// the rotation's fast route store its Single only where the exact route gives the same.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "state/storage_types.h"

namespace vordalix {

// The common case of rounds_surely from the bits of x alone: true only when no midpoint
// between two Singles lies within e of x. For x in [2^k, 2^(k+1)) the midpoints of that
// binade are the doubles whose 29 bits below a Single's significand read 2^28, so the
// nearest is |dropped − 2^28| units in the last place of x away; the nearest below 2^k
// (2^k − 2^(k−25)) is at least 2^27 units away, and the one above the binade's largest
// Single lies inside it. Singles below 2^−126 and from 2^127 on are left to the careful
// test (subnormals, the overflow).
inline bool clear_of_midpoints(double x, double e)
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto biased = static_cast<unsigned>(bits >> 52) & 0x7ffU;
    if (biased < 1023 - 126 || biased >= 1023 + 127)
        return false;
    // 2^(52 − k): e in units in the last place of x.
    const auto units = std::bit_cast<double>(static_cast<std::uint64_t>(2098 - biased) << 52);
    const auto dropped = static_cast<std::int64_t>(bits & ((std::uint64_t{1} << 29) - 1));
    const auto room = static_cast<double>(std::min(std::abs(dropped - (std::int64_t{1} << 28)), std::int64_t{1} << 27));
    return e * units < room;
}

// Whether every value within e of x rounds to the same Single f = (Single)x: x lies
// more than e inside the midpoints between f and its neighbours (midpoints of two Singles
// are exact doubles). Not for the largest Singles (their upper neighbour is the
// overflow), not for a non-finite f.
inline bool rounds_surely(double x, double e, Single f)
{
    if (clear_of_midpoints(x, e))
        return true;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    const std::uint32_t magnitude = bits & 0x7fffffffU;
    if (magnitude >= 0x7f7fffffU)
        return false;
    const std::uint32_t sign = bits & 0x80000000U;
    // The neighbours away from zero and towards it (across zero: the smallest Single of
    // the other sign).
    const std::uint32_t outward = sign | (magnitude + 1);
    const std::uint32_t inward = magnitude == 0 ? (sign ^ 0x80000000U) | 1U : sign | (magnitude - 1);
    Single away = 0;
    Single toward = 0;
    std::memcpy(&away, &outward, sizeof away);
    std::memcpy(&toward, &inward, sizeof toward);
    const double mid_away = (static_cast<double>(f) + static_cast<double>(away)) * 0.5;
    const double mid_toward = (static_cast<double>(f) + static_cast<double>(toward)) * 0.5;
    return x - e > std::min(mid_away, mid_toward) && x + e < std::max(mid_away, mid_toward);
}

}  // namespace vordalix
