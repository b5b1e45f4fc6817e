#include "diagram/figure_layout.h"

#include <cmath>
#include <cstdio>

#include "diagram/grey_scale.h"
#include "state/number_text.h"

namespace vordalix {

int klassenbreite_dezimalen(Real dichte_schrittweite)
{
    const long double breite = std::fabs(static_cast<long double>(dichte_schrittweite.value()));
    for (int d = 0; d < 6; ++d) {
        const long double skaliert = breite * std::pow(10.0L, d);
        if (std::round(skaliert) >= 1 && std::fabs(skaliert - std::round(skaliert)) < 1e-6L * skaliert)
            return d;
    }
    return 6;
}

std::string gerundeter_klassenwert(Single wert, int dezimalen)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", dezimalen, static_cast<double>(wert));
    std::string ergebnis(text);
    // "-0", "-0.0": the sign of a value that rounds to zero says nothing.
    if (ergebnis.find_first_not_of("-0.") == std::string::npos)
        ergebnis = dezimalen > 0 ? "0." + std::string(static_cast<std::size_t>(dezimalen), '0') : "0";
    for (char& c : ergebnis)
        if (c == '.')
            c = decimal_separator();
    return ergebnis;
}

std::vector<LegendEntry> legende(const EvaluationState& s)
{
    std::vector<LegendEntry> eintraege;
    const Integer anzahl = s.anzahl_graustufen;
    const long double stufe = s.dichte_stufe.value();
    if (anzahl < 1 || !(stufe > 0))
        return eintraege;
    // Level l holds the counts v with (l − 1)·stufe < v ≤ l·stufe (v ≥ 1); the last level
    // also the counts above it.
    for (Integer l = 1; l <= anzahl; ++l) {
        const long double unten = std::floor(static_cast<long double>(l - 1) * stufe) + 1;
        const long double oben = std::floor(static_cast<long double>(l) * stufe);
        if (oben < unten)
            continue;
        std::string text = integer_to_text(static_cast<Integer>(unten));
        if (l == anzahl)
            text = "ab " + text;
        else if (oben > unten)
            text += " – " + integer_to_text(static_cast<Integer>(oben));
        eintraege.push_back({graustufe_farbe(s, l, anzahl), text});
    }
    return eintraege;
}

}  // namespace vordalix
