#include "evaluation/class_thresholds.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <limits>

namespace vordalix {

namespace {
constexpr Single single_nan = std::numeric_limits<Single>::quiet_NaN();
constexpr Single single_inf = std::numeric_limits<Single>::infinity();
}  // namespace

Single kleinster_single_ueber(Extended x)
{
    if (std::isnan(x) || x == std::numeric_limits<Extended>::infinity())
        return single_nan;  // no Single lies above: no component passes "x < p"
    if (x >= static_cast<Extended>(FLT_MAX))
        return single_inf;
    if (x < -static_cast<Extended>(FLT_MAX))
        return -FLT_MAX;
    Single f = static_cast<Single>(x);
    while (f > x) {
        const Single tiefer = std::nextafter(f, -single_inf);
        if (!(tiefer > x))
            break;
        f = tiefer;
    }
    while (!(f > x))
        f = std::nextafter(f, single_inf);
    return f;
}

Single groesster_single_bis(Extended x)
{
    if (std::isnan(x))
        return single_nan;
    if (x == std::numeric_limits<Extended>::infinity())
        return single_inf;
    if (x >= static_cast<Extended>(FLT_MAX))
        return FLT_MAX;
    if (x < -static_cast<Extended>(FLT_MAX))
        return -single_inf;
    Single f = static_cast<Single>(x);
    while (f > x)
        f = std::nextafter(f, -single_inf);
    for (;;) {
        const Single hoeher = std::nextafter(f, single_inf);
        if (!(hoeher <= x))
            break;
        f = hoeher;
    }
    return f;
}

ClassAxis::ClassAxis(const Single* werte, Integer anzahl, Extended halbe_breite)
    : anzahl_(anzahl < 0 ? 0 : anzahl)
{
    assert(anzahl_ <= max_klassen);
    a_.fill(single_inf);
    b_.fill(-single_inf);
    for (Integer c = 0; c < anzahl_; ++c) {
        const Extended wert = werte[static_cast<std::size_t>(c)];
        a_[static_cast<std::size_t>(c + 1)] = kleinster_single_ueber(wert - halbe_breite);
        b_[static_cast<std::size_t>(c + 1)] = groesster_single_bis(wert + halbe_breite);
    }
    for (Integer c = 0; c + 1 < anzahl_; ++c) {
        if (!(a(c) <= a(c + 1)) || !(b(c) <= b(c + 1)))
            monoton_ = false;
    }
    if (anzahl_ > 0) {
        hoechste_ = static_cast<float>(anzahl_ - 1);
        basis_ = a(0);
        const float spanne = a(anzahl_ - 1) - basis_;
        if (std::isfinite(spanne) && spanne > 0) {
            kehrwert_ = static_cast<float>(anzahl_ - 1) / spanne;
            if (!std::isfinite(kehrwert_))
                kehrwert_ = 0;
        }
    }
}

ClassRange ClassAxis::klassen_suchen(Single p, Integer c) const
{
    assert(monoton_);
    ClassRange bereich;
    if (anzahl_ == 0 || std::isnan(p))
        return bereich;
    // b rises with c: the classes with p ≤ b are those from the first such class on.
    if (b(c) >= p) {
        while (c > 0 && b(c - 1) >= p)
            --c;
    } else {
        while (c < anzahl_ && b(c) < p)
            ++c;
    }
    bereich.erste = c;
    // a rises with c: the classes with a ≤ p are those up to the last such class.
    Integer letzte = c - 1;
    while (letzte + 1 < anzahl_ && a(letzte + 1) <= p)
        ++letzte;
    bereich.letzte = letzte;
    return bereich;
}

}  // namespace vordalix
