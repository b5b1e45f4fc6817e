// SPDX-License-Identifier: MIT
#include "state/checked_arithmetic.h"

#include <cmath>
#include <limits>

#include "state/app_error.h"

namespace vordalix {

Extended checked_div(Extended a, Extended b)
{
    if (b == 0.0L) {
        // NaN divided by zero counts as invalid too, not as a division by zero.
        if (a == 0.0L || std::isnan(a))
            throw AppError(message_text::invalid_operation(), ErrorKind::invalid_operation);
        throw AppError(message_text::division_by_zero(), ErrorKind::division_by_zero);
    }
    const Extended q = a / b;
    // Only a finite a can overflow; an infinite one passes its infinity on.
    if (std::isinf(q) && !std::isinf(a))
        throw AppError(message_text::overflow(), ErrorKind::overflow);
    return q;
}

Single store_single(Extended x)
{
    if (std::isnan(x))
        throw AppError(message_text::invalid_operation(), ErrorKind::invalid_operation);
    const auto s = static_cast<Single>(x);
    // Tested after the conversion, since a finite x can become infinite only by narrowing.
    if (std::isinf(s))
        throw AppError(message_text::overflow(), ErrorKind::overflow);
    return s;
}

Integer trunc_integer(Extended x)
{
    const Extended t = std::trunc(x);
    // The negated test also catches NaN, for which both comparisons are false. The range applies
    // after truncation, so the largest Integer plus 0.5 still passes; −2.7 gives −2.
    if (!(t >= static_cast<Extended>(std::numeric_limits<Integer>::min())
          && t <= static_cast<Extended>(std::numeric_limits<Integer>::max())))
        throw AppError(message_text::invalid_operation(), ErrorKind::invalid_operation);
    return static_cast<Integer>(t);
}

}  // namespace vordalix
