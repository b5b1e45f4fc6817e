// SPDX-License-Identifier: MIT
#include "evaluation/sine_cosine.h"

#include <cmath>

namespace vordalix {

SinCos sin_cos_library(Extended phi)
{
    SinCos r;
    ::sincosl(phi, &r.sin, &r.cos);
    return r;
}

SinCos sin_cos_x87(Extended phi)
{
#if defined(__x86_64__) || defined(__i386__)
    if (std::fabs(phi) < 0x1p63L) {
        SinCos r;
        // fsincos leaves the cosine on top of the stack and the sine below it.
        __asm__("fsincos" : "=t"(r.cos), "=u"(r.sin) : "0"(phi));
        return r;
    }
#endif
    return sin_cos_library(phi);
}

SinCos sin_cos(Extended phi)
{
    if (std::fabs(phi) < sincos_x87_limit)
        return sin_cos_x87(phi);
    return sin_cos_library(phi);
}

}  // namespace vordalix
