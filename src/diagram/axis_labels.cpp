#include "diagram/axis_labels.h"

#include <algorithm>

namespace vordalix {

Integer automatisches_intervall(Integer n)
{
    if (n <= 20)
        return 1;
    if (n > 180)
        return 10;
    // 21..40 → 2, 41..60 → 3, ..., 161..180 → 9.
    return (n - 1) / 20 + 1;
}

void automatisch_skalierung_berechnen(EvaluationState& s, const std::string& text_ComboBox4)
{
    if (text_ComboBox4 == skalierung_automatisch || s.beschriftungs_intervall < 1)
        s.beschriftungs_intervall = automatisches_intervall(s.matrix_groesse);
}

Integer intervall_aus_text(const std::string& text)
{
    static const std::string anfang = "jedes ";
    if (text.size() < anfang.size() + 2 || text.compare(0, anfang.size(), anfang) != 0 || text.back() != '.')
        return 0;
    const std::string zahl = text.substr(anfang.size(), text.size() - anfang.size() - 1);
    for (Integer k = 1; k <= 10; ++k)
        if (zahl == std::to_string(k))
            return k;
    return 0;
}

void beschriftungs_intervall_waehlen(EvaluationState& s, const std::string& text_ComboBox4)
{
    if (text_ComboBox4 == skalierung_automatisch) {
        automatisch_skalierung_berechnen(s, text_ComboBox4);
        return;
    }
    if (const Integer k = intervall_aus_text(text_ComboBox4); k != 0)
        s.beschriftungs_intervall = k;
}

Integer nullklasse(const EvaluationState& s)
{
    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    for (Integer i = 2; i <= n; ++i)
        if (s.dichte_matrix(i, 1) == 0.0f)
            return i;
    return n / 2;
}

void skalierung_mitte_berechnen(EvaluationState& s)
{
    const Integer z = nullklasse(s);
    const Integer intervall = s.beschriftungs_intervall;
    if (intervall >= 1 && z - 2 >= intervall)
        s.skalierung_mitte = 2 + (z - 2) % intervall;
    else
        s.skalierung_mitte = 2;
}

}  // namespace vordalix
