#include "diagram/figure_layout.h"

#include <cmath>
#include <cstdio>

#include "diagram/grey_scale.h"
#include "state/number_text.h"

namespace vordalix {

int class_width_decimals(Real dichte_schrittweite)
{
    const long double width = std::fabs(static_cast<long double>(dichte_schrittweite.value()));
    for (int d = 0; d < 6; ++d) {
        const long double skaliert = width * std::pow(10.0L, d);
        if (std::round(skaliert) >= 1 && std::fabs(skaliert - std::round(skaliert)) < 1e-6L * skaliert)
            return d;
    }
    return 6;
}

std::string rounded_class_value(Single value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    std::string result(text);
    // "-0", "-0.0": the sign of a value that rounds to zero says nothing.
    if (result.find_first_not_of("-0.") == std::string::npos)
        result = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
    for (char& c : result)
        if (c == '.')
            c = decimal_separator();
    return result;
}

std::vector<LegendEntry> legend(const EvaluationState& s)
{
    std::vector<LegendEntry> entries;
    const Integer count = s.anzahl_graustufen;
    const long double level = s.dichte_stufe.value();
    if (count < 1 || !(level > 0))
        return entries;
    // Level l holds the counts v with (l − 1)·level < v ≤ l·level (v ≥ 1); the last level
    // also the counts above it.
    for (Integer l = 1; l <= count; ++l) {
        const long double unten = std::floor(static_cast<long double>(l - 1) * level) + 1;
        const long double oben = std::floor(static_cast<long double>(l) * level);
        if (oben < unten)
            continue;
        std::string text = integer_to_text(static_cast<Integer>(unten));
        if (l == count)
            text = "ab " + text;
        else if (oben > unten)
            text += " – " + integer_to_text(static_cast<Integer>(oben));
        entries.push_back({grey_level_colour(s, l, count), text});
    }
    return entries;
}

}  // namespace vordalix
