// SPDX-License-Identifier: MIT
#include "diagram/grey_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "state/checked_arithmetic.h"

namespace vordalix {

void dichte_stufe_berechnen(EvaluationState& s)
{
    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    Real largest;
    Real smallest = Real::from(s.anzahl_datenpunkte_pro_kanal);
    for (Integer i = 2; i <= n; ++i) {
        const Single* line = s.dichte_matrix.row(i);
        for (Integer j = 2; j <= n; ++j) {
            const Single v = line[j - 1];
            // Both extremes are held as Real; a new one is rounded when it is taken.
            if (smallest.value() > v)
                smallest = Real::from(v);
            if (largest.value() < v)
                largest = Real::from(v);
        }
    }
    const Extended span = largest.value() - smallest.value();
    s.dichte_stufe = Real::from(checked_div(span, static_cast<Extended>(s.anzahl_graustufen)));
}

Integer find_grey_level(Single v, Real dichte_stufe, Integer count)
{
    if (count < 1)
        return 0;
    const Extended level = dichte_stufe.value();
    const Extended value = v;
    const auto reaches = [&](Integer l) { return static_cast<Extended>(l) * level >= value; };

    // With a step of 0 or below the products do not rise with l: only l = 1 can be the lowest.
    // A count no larger than one step is level 1 as well (a NaN count reaches no level).
    if (!(level > 0.0L) || !(value > level))
        return reaches(1) ? 1 : 0;

    // The products rise with l, so the levels that reach v are l0, l0 + 1, ...; the
    // quotient lands on l0 or next to it, and the checks below settle it exactly.
    const Extended quotient = value / level;
    Integer l = count;
    if (quotient < static_cast<Extended>(count))
        l = std::max<Integer>(1, static_cast<Integer>(std::ceil(quotient)));
    while (l > 1 && reaches(l - 1))
        --l;
    while (!reaches(l)) {
        if (l == count)
            return 0;
        ++l;
    }
    return l;
}

Colour colour_ramp(Integer l, Integer count)
{
    // The levels 1 .. L below the table (256 × l < count) spread over the positions
    // 0 .. 510 of blue → green → yellow, the lowest level blue.
    const std::int64_t below_the_table = std::max<std::int64_t>((std::int64_t{count} - 1) / 256, 1);
    const std::int64_t p = std::clamp<std::int64_t>(511 * (std::int64_t{l} - 1) / below_the_table, 0, 510);
    std::uint32_t red = 0;
    std::uint32_t green = 255;
    std::uint32_t blue = 0;
    if (p <= 255) {
        green = static_cast<std::uint32_t>(p);
        blue = 255 - green;
    } else {
        red = static_cast<std::uint32_t>(p - 255);
    }
    return red | (green << 8) | (blue << 16);
}

Colour grey_level_colour(const EvaluationState& s, Integer l, Integer count)
{
    if (count < 1)
        return s.graustufen[colour_count];
    // 256 × l in 64 bits: with a very large number of levels it exceeds the Integer range.
    const std::int64_t c = std::int64_t{256} * l / count;
    if (c < 1)
        return colour_ramp(l, count);
    return s.graustufen[static_cast<Integer>(std::min<std::int64_t>(c, colour_count))];
}

std::optional<Colour> cell_colour(const EvaluationState& s, Single v)
{
    const Integer count = s.anzahl_graustufen;
    if (v == 0.0f || count < 1)
        return std::nullopt;
    Integer l = find_grey_level(v, s.dichte_stufe, count);
    if (l == 0)
        l = count;
    return grey_level_colour(s, l, count);
}

}  // namespace vordalix
