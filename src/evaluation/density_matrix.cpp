#include "evaluation/density_matrix.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "evaluation/class_thresholds.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"

namespace vordalix {

void matrix_groesse_pruefen(Integer matrix_groesse)
{
    if (matrix_groesse > max_matrix_groesse)
        throw AppError(zu_viele_klassen_meldung);
}

void dichte_matrix_beschriften(EvaluationState& s)
{
    const Integer n = s.matrix_groesse;
    matrix_groesse_pruefen(n);
    Real wert = s.dichte_min;
    for (Integer i = 2; i <= n; ++i) {
        const Single klassenwert = store_single(wert.value());
        s.dichte_matrix(i, 1) = klassenwert;
        s.dichte_matrix(1, n - i + 2) = klassenwert;
        s.dichte_matrix_normiert(i, 1) = klassenwert;
        s.dichte_matrix_normiert(1, n - i + 2) = klassenwert;
        wert = Real::from(wert.value() + s.dichte_schrittweite.value());
    }
}

namespace {

// Cell (class c1 of the first axis, class c2 of the second) is dichte_matrix[c1 + 2, n − c2]:
// the second axis is indexed here with its values rising, as the matrix row 1 falls.
class CellCounter {
public:
    CellCounter(DensityMatrix& m, Integer n) : m_(m), n_(n) {}
    void zaehle(Integer c1, Integer c2) { m_.row(c1 + 2)[n_ - c2 - 1] += 1.0f; }

private:
    DensityMatrix& m_;
    Integer n_;
};

void zaehle_monoton(const EvaluationState& s, Integer N, const ClassAxis& erste,
                    const ClassAxis& zweite, CellCounter& zaehler)
{
    for (Integer k = 1; k <= N; ++k) {
        const ForcePair paar = s.kraftpaare[k];
        const ClassRange b1 = erste.klassen(paar.first);
        if (b1.letzte < b1.erste)
            continue;
        const ClassRange b2 = zweite.klassen(paar.second);
        if (b1.erste == b1.letzte && b2.erste == b2.letzte) {
            zaehler.zaehle(b1.erste, b2.erste);
            continue;
        }
        for (Integer c1 = b1.erste; c1 <= b1.letzte; ++c1)
            for (Integer c2 = b2.erste; c2 <= b2.letzte; ++c2)
                zaehler.zaehle(c1, c2);
    }
}

// Class values that do not rise with the index (a negative class width, or labels
// written by hand) are tested class by class; the result is the same.
void zaehle_einzeln(const EvaluationState& s, Integer N, const ClassAxis& erste,
                    const ClassAxis& zweite, CellCounter& zaehler)
{
    std::array<Integer, ClassAxis::max_klassen> treffer{};
    for (Integer k = 1; k <= N; ++k) {
        const ForcePair paar = s.kraftpaare[k];
        std::size_t anzahl_treffer = 0;
        for (Integer c2 = 0; c2 < zweite.anzahl(); ++c2)
            if (zweite.nimmt(c2, paar.second))
                treffer[anzahl_treffer++] = c2;
        if (anzahl_treffer == 0)
            continue;
        for (Integer c1 = 0; c1 < erste.anzahl(); ++c1) {
            if (!erste.nimmt(c1, paar.first))
                continue;
            for (std::size_t t = 0; t < anzahl_treffer; ++t)
                zaehler.zaehle(c1, treffer[t]);
        }
    }
}

}  // namespace

void dichte_matrix_berechnen(EvaluationState& s, Progress* fortschritt)
{
    const Integer n = s.matrix_groesse;
    matrix_groesse_pruefen(n);
    const Integer N = s.anzahl_messpunkte_pro_kanal;
    if (N > max_kraftpaare)
        throw AppError("Es gibt höchstens 32768 Kraftpaare");
    const Real h = Real::from(s.dichte_schrittweite.value() * 0.5L);

    if (fortschritt != nullptr)
        fortschritt->start(n);
    if (n < 2)
        return;

    // Both axes indexed by class c = 0 .. n − 2 with their values rising: the first
    // axis is column 1 from the top, the second axis row 1 from the right.
    const Integer klassen = n - 1;
    std::array<Single, ClassAxis::max_klassen> werte1{};
    std::array<Single, ClassAxis::max_klassen> werte2{};
    for (Integer c = 0; c < klassen; ++c) {
        werte1[static_cast<std::size_t>(c)] = s.dichte_matrix(c + 2, 1);
        werte2[static_cast<std::size_t>(c)] = s.dichte_matrix(1, n - c);
    }
    const ClassAxis erste(werte1.data(), klassen, h.value());
    const ClassAxis zweite(werte2.data(), klassen, h.value());

    for (Integer i = 2; i <= n; ++i) {
        Single* zeile = s.dichte_matrix.row(i);
        for (Integer j = 2; j <= n; ++j)
            zeile[j - 1] = 0.0f;
    }
    // Counts stay far below 2^24, so adding 1 to a Single cell is exact.
    CellCounter zaehler(s.dichte_matrix, n);
    if (erste.monoton() && zweite.monoton())
        zaehle_monoton(s, N, erste, zweite, zaehler);
    else
        zaehle_einzeln(s, N, erste, zweite, zaehler);

    if (fortschritt != nullptr)
        for (Integer i = 2; i <= n; ++i)
            fortschritt->step();
}

void dichte_matrix_normieren(EvaluationState& s)
{
    const Integer n = s.matrix_groesse;
    matrix_groesse_pruefen(n);
    const auto N = static_cast<Extended>(s.anzahl_messpunkte_pro_kanal);
    const auto prozent_von = [N](Single anzahl) {
        const Extended x = checked_div(static_cast<Extended>(anzahl) * 100.0L, N) * 100.0L;
        return store_single(static_cast<Extended>(trunc_integer(x)) * 0.01L);
    };
    // The percentage depends on the count alone and most counts are small: each small
    // count is computed once, the first time it occurs (so N = 0 fails at the first cell).
    constexpr std::size_t kleine_anzahlen = 256;
    std::array<Single, kleine_anzahlen> bekannt{};
    std::array<bool, kleine_anzahlen> ist_bekannt{};
    for (Integer i = 2; i <= n; ++i) {
        const Single* anzahl = s.dichte_matrix.row(i);
        Single* prozent = s.dichte_matrix_normiert.row(i);
        for (Integer j = 2; j <= n; ++j) {
            const Single c = anzahl[j - 1];
            if (c >= 0.0f && c < static_cast<Single>(kleine_anzahlen) && c == std::floor(c)) {
                const auto k = static_cast<std::size_t>(c);
                if (!ist_bekannt[k]) {
                    bekannt[k] = prozent_von(c);
                    ist_bekannt[k] = true;
                }
                prozent[j - 1] = bekannt[k];
            } else {
                prozent[j - 1] = prozent_von(c);
            }
        }
    }
}

}  // namespace vordalix
