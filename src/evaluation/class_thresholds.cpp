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

KlassenAchse::KlassenAchse(const Single* werte, Integer anzahl, Extended halbe_breite)
    : anzahl_(anzahl < 0 ? 0 : anzahl)
{
    assert(anzahl_ <= max_klassen);
    for (Integer c = 0; c < anzahl_; ++c) {
        const auto k = static_cast<std::size_t>(c);
        const Extended wert = werte[k];
        a_[k] = kleinster_single_ueber(wert - halbe_breite);
        b_[k] = groesster_single_bis(wert + halbe_breite);
    }
    for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(anzahl_); ++k) {
        if (!(a_[k] <= a_[k + 1]) || !(b_[k] <= b_[k + 1]))
            monoton_ = false;
    }
    if (anzahl_ > 0) {
        // The thresholds of regular classes lie one width apart, so the position of a
        // value between the first and the last threshold guesses its class to within one.
        basis_ = a_[0];
        const double spanne = static_cast<double>(a_[static_cast<std::size_t>(anzahl_ - 1)]) - basis_;
        if (std::isfinite(spanne) && spanne > 0)
            kehrwert_ = static_cast<double>(anzahl_ - 1) / spanne;
    }
}

KlassenBereich KlassenAchse::klassen(Single p) const
{
    assert(monoton_);
    KlassenBereich bereich;
    if (anzahl_ == 0 || std::isnan(p))
        return bereich;

    const double schaetzung = (static_cast<double>(p) - basis_) * kehrwert_;
    Integer c = 0;
    if (schaetzung >= static_cast<double>(anzahl_ - 1))
        c = anzahl_ - 1;
    else if (schaetzung > 0)
        c = static_cast<Integer>(schaetzung);

    // b rises with c: the classes with p ≤ b are those from the first such class on.
    const auto b = [this](Integer k) { return b_[static_cast<std::size_t>(k)]; };
    const auto a = [this](Integer k) { return a_[static_cast<std::size_t>(k)]; };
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
