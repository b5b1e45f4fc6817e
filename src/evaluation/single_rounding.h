// SPDX-License-Identifier: MIT
#pragma once
// Whether a double and every value near it round to the same Single: the test that lets
// the rotation's fast route store its Single only where the exact route gives the same.
#include <cmath>
#include <limits>

#include "state/storage_types.h"

namespace vordalix {

// Whether every value within e of x rounds to the Single f, for x with (Single)x == f:
// true when x − e and x + e do, since rounding is monotonic. Both are computed in double,
// each within half a unit in the last place of its size, so e is first widened by
// 2^−51·|x|, which covers both roundings (and the widening's own) whenever the widened
// distance is at most |x|; beyond that the lower bound lies across zero from f and the
// answer is false (a zero f stands for either zero). Never true for a non-finite f. Free
// of branches, so that a block of samples is judged in vector registers.
inline bool bounds_round_alike(double x, double e, Single f)
{
    const double widened = e + std::fabs(x) * 0x1p-51;
    return (static_cast<Single>(x - widened) == f) & (static_cast<Single>(x + widened) == f)
           & (std::fabs(f) <= std::numeric_limits<Single>::max());
}

}  // namespace vordalix
