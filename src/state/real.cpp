// SPDX-License-Identifier: MIT
#include "state/real.h"

#include <cmath>
#include <numbers>

#include "state/app_error.h"

namespace vordalix {

// Brings an Extended onto the grid of Real: the significand is scaled to a 40-bit integer, rounded
// and scaled back. The range is checked after the rounding, which can carry a value just under
// 2^127 up to it.
Real Real::from(Extended x)
{
    if (std::isnan(x))
        throw AppError(message_text::invalid_operation(), ErrorKind::invalid_operation);
    if (std::isinf(x))
        throw AppError(message_text::overflow(), ErrorKind::overflow);
    if (x == 0.0L)
        return Real{};
    int e = 0;
    const Extended m = std::frexp(x, &e);            // |m| in [0.5, 1)
    const Extended scaled = std::ldexp(m, 40);       // |scaled| in [2^39, 2^40)
    const Extended rounded = std::round(scaled);     // exact; a tie goes away from zero
    const Extended v = std::ldexp(rounded, e - 40);  // exact: at most 41 significant bits
    const Extended magnitude = std::fabs(v);
    if (magnitude >= std::ldexp(1.0L, 127))
        throw AppError(message_text::overflow(), ErrorKind::overflow);
    Real r;
    if (magnitude < std::ldexp(1.0L, -128))
        return r;
    // Exact: double's 53 bits hold the rounded significand, and the exponent is well within its
    // range.
    r.value_ = static_cast<double>(v);
    return r;
}

Real real_pi()
{
    static const Real pi = Real::from(std::numbers::pi_v<long double>);
    return pi;
}

}  // namespace vordalix
