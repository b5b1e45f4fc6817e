#include "diagram/grey_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "state/checked_arithmetic.h"

namespace vordalix {

void dichte_stufe_berechnen(EvaluationState& s)
{
    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    Real groesster;
    Real kleinster = Real::from(s.anzahl_datenpunkte_pro_kanal);
    for (Integer i = 2; i <= n; ++i) {
        const Single* zeile = s.dichte_matrix.row(i);
        for (Integer j = 2; j <= n; ++j) {
            const Single v = zeile[j - 1];
            // Both extremes are held as Real; a new one is rounded when it is taken.
            if (kleinster.value() > v)
                kleinster = Real::from(v);
            if (groesster.value() < v)
                groesster = Real::from(v);
        }
    }
    const Extended spanne = groesster.value() - kleinster.value();
    s.dichte_stufe = Real::from(checked_div(spanne, static_cast<Extended>(s.anzahl_graustufen)));
}

Integer graustufe_finden(Single v, Real dichte_stufe, Integer anzahl)
{
    if (anzahl < 1)
        return 0;
    const Extended stufe = dichte_stufe.value();
    const Extended wert = v;
    const auto reicht = [&](Integer l) { return static_cast<Extended>(l) * stufe >= wert; };

    // With a step of 0 or below the products do not rise with l: only l = 1 can be the lowest.
    // A count no larger than one step is level 1 as well (a NaN count reaches no level).
    if (!(stufe > 0.0L) || !(wert > stufe))
        return reicht(1) ? 1 : 0;

    // The products rise with l, so the levels that reach v are l0, l0 + 1, ...; the
    // quotient lands on l0 or next to it, and the checks below settle it exactly.
    const Extended quotient = wert / stufe;
    Integer l = anzahl;
    if (quotient < static_cast<Extended>(anzahl))
        l = std::max<Integer>(1, static_cast<Integer>(std::ceil(quotient)));
    while (l > 1 && reicht(l - 1))
        --l;
    while (!reicht(l)) {
        if (l == anzahl)
            return 0;
        ++l;
    }
    return l;
}

Colour farbrampe(Integer l, Integer anzahl)
{
    // The levels 1 .. L below the table (256 × l < anzahl) spread over the positions
    // 0 .. 510 of blue → green → yellow, the lowest level blue.
    const std::int64_t unter_der_tabelle = std::max<std::int64_t>((std::int64_t{anzahl} - 1) / 256, 1);
    const std::int64_t p = std::clamp<std::int64_t>(511 * (std::int64_t{l} - 1) / unter_der_tabelle, 0, 510);
    std::uint32_t rot = 0;
    std::uint32_t gruen = 255;
    std::uint32_t blau = 0;
    if (p <= 255) {
        gruen = static_cast<std::uint32_t>(p);
        blau = 255 - gruen;
    } else {
        rot = static_cast<std::uint32_t>(p - 255);
    }
    return rot | (gruen << 8) | (blau << 16);
}

Colour graustufe_farbe(const EvaluationState& s, Integer l, Integer anzahl)
{
    if (anzahl < 1)
        return s.graustufen[anzahl_farben];
    // 256 × l in 64 bits: with a very large number of levels it exceeds the Integer range.
    const std::int64_t c = std::int64_t{256} * l / anzahl;
    if (c < 1)
        return farbrampe(l, anzahl);
    return s.graustufen[static_cast<Integer>(std::min<std::int64_t>(c, anzahl_farben))];
}

std::optional<Colour> zellen_farbe(const EvaluationState& s, Single v)
{
    const Integer anzahl = s.anzahl_graustufen;
    if (v == 0.0f || anzahl < 1)
        return std::nullopt;
    Integer l = graustufe_finden(v, s.dichte_stufe, anzahl);
    if (l == 0)
        l = anzahl;
    return graustufe_farbe(s, l, anzahl);
}

}  // namespace vordalix
