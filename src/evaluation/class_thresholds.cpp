// SPDX-License-Identifier: MIT
#include "evaluation/class_thresholds.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <limits>

namespace vordalix {

namespace {
// Rounds class bounds to neighbouring Singles and builds an axis from them. The constructor fills
// both threshold tables first, then derives the monotone and tiling flags and the scale of the
// estimate from them. The search walks those tables from a guessed class and relies on the
// monotone flag.
constexpr Single single_nan = std::numeric_limits<Single>::quiet_NaN();
constexpr Single single_inf = std::numeric_limits<Single>::infinity();
}  // namespace

Single smallest_single_above(Extended x)
{
    if (std::isnan(x) || x == std::numeric_limits<Extended>::infinity())
        return single_nan;  // no Single lies above: no component passes "x < p"
    if (x >= static_cast<Extended>(FLT_MAX))
        return single_inf;
    if (x < -static_cast<Extended>(FLT_MAX))
        return -FLT_MAX;
    // The cast may land on either side of x, so f steps down while its lower neighbour still lies
    // above x, then up until it is strictly above: x = 1 gives 1 + 2^-23.
    Single f = static_cast<Single>(x);
    while (f > x) {
        const Single lower = std::nextafter(f, -single_inf);
        if (!(lower > x))
            break;
        f = lower;
    }
    while (!(f > x))
        f = std::nextafter(f, single_inf);
    return f;
}

Single largest_single_up_to(Extended x)
{
    if (std::isnan(x))
        return single_nan;
    if (x == std::numeric_limits<Extended>::infinity())
        return single_inf;
    if (x >= static_cast<Extended>(FLT_MAX))
        return FLT_MAX;
    if (x < -static_cast<Extended>(FLT_MAX))
        return -single_inf;
    // Here equality is allowed, so x = 1 stays 1.
    Single f = static_cast<Single>(x);
    while (f > x)
        f = std::nextafter(f, -single_inf);
    for (;;) {
        const Single higher = std::nextafter(f, single_inf);
        if (!(higher <= x))
            break;
        f = higher;
    }
    return f;
}

ClassAxis::ClassAxis(const Single* values, Integer count, Extended half_width) : count_(count < 0 ? 0 : count)
{
    assert(count_ <= max_classes);
    a_.fill(single_inf);
    b_.fill(-single_inf);
    for (Integer c = 0; c < count_; ++c) {
        const Extended value = values[static_cast<std::size_t>(c)];
        a_[static_cast<std::size_t>(c + 1)] = smallest_single_above(value - half_width);
        b_[static_cast<std::size_t>(c + 1)] = largest_single_up_to(value + half_width);
    }
    tiles_ = count_ > 0;
    for (Integer c = 0; c + 1 < count_; ++c) {
        // Negated comparisons let a NaN threshold clear the flag too.
        if (!(a(c) <= a(c + 1)) || !(b(c) <= b(c + 1)))
            monotone_ = false;
        if (!(a(c + 1) == std::nextafter(b(c), single_inf)))
            tiles_ = false;
    }
    tiles_ = tiles_ && monotone_;
    if (count_ > 0) {
        highest_ = static_cast<float>(count_ - 1);
        basis_ = a(0);
        const float span = a(count_ - 1) - basis_;
        if (std::isfinite(span) && span > 0) {
            // Five classes with lower thresholds from 0 to 8 give 4 / 8 = 0.5, so p = 5 is
            // estimated as class 2. A scale left at 0 makes every estimate class 0.
            reciprocal_ = static_cast<float>(count_ - 1) / span;
            if (!std::isfinite(reciprocal_))
                reciprocal_ = 0;
        }
    }
}

ClassRange ClassAxis::search_classes(Single p, Integer c) const
{
    assert(monotone_);
    ClassRange classes;
    if (count_ == 0 || std::isnan(p))
        return classes;
    // b rises with c: the classes with p ≤ b are those from the first such class on.
    if (b(c) >= p) {
        while (c > 0 && b(c - 1) >= p)
            --c;
    } else {
        while (c < count_ && b(c) < p)
            ++c;
    }
    classes.first = c;
    // a rises with c: the classes with a ≤ p are those up to the last such class.
    Integer last = c - 1;
    // Starting at c − 1 leaves the range empty when p falls in a gap or beyond the last class.
    while (last + 1 < count_ && a(last + 1) <= p)
        ++last;
    classes.last = last;
    return classes;
}

}  // namespace vordalix
