// SPDX-License-Identifier: MIT
#include "diagram/axis_labels.h"

#include <algorithm>

#include "state/translation.h"

namespace vordalix {

// Decides how densely the density diagram's axes are labelled and at which class the labels begin.
// The step is kept in beschriftungs_intervall, set from the matrix size or a list item;
// skalierung_mitte_berechnen reads it, so the step has to be settled first. The other functions
// convert an item between its stored, shown and option forms.
Integer automatic_interval(Integer n)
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
    if (text_ComboBox4 == automatic_scaling || s.beschriftungs_intervall < 1)
        s.beschriftungs_intervall = automatic_interval(s.matrix_groesse);
}

std::string labels_option_text(const std::string& text_ComboBox4)
{
    const Integer interval = interval_from_text(text_ComboBox4);
    return interval > 0 ? std::to_string(interval) : std::string("auto");
}

Integer interval_from_text(const std::string& text)
{
    static const std::string begin = "jedes ";
    // At least one character must stand between "jedes " and the closing point.
    if (text.size() < begin.size() + 2 || text.compare(0, begin.size(), begin) != 0 || text.back() != '.')
        return 0;
    const std::string number = text.substr(begin.size(), text.size() - begin.size() - 1);
    // Comparing with the written numbers rejects forms such as "03", "11" or " 3", which give 0.
    for (Integer k = 1; k <= 10; ++k)
        if (number == std::to_string(k))
            return k;
    return 0;
}

std::string shown_label_interval(const std::string& item)
{
    if (item == automatic_scaling)
        return translated("Automatisch");
    if (const Integer k = interval_from_text(item); k != 0)
        return formatted("jedes %1$s.", {std::to_string(k)});
    return item;
}

std::string label_interval_of_shown(const std::string& shown)
{
    if (shown == translated("Automatisch"))
        return automatic_scaling;
    for (Integer k = 1; k <= 10; ++k)
        if (shown == formatted("jedes %1$s.", {std::to_string(k)}))
            return "jedes " + std::to_string(k) + ".";
    return shown;
}

void choose_label_interval(EvaluationState& s, const std::string& text_ComboBox4)
{
    if (text_ComboBox4 == automatic_scaling) {
        automatisch_skalierung_berechnen(s, text_ComboBox4);
        return;
    }
    if (const Integer k = interval_from_text(text_ComboBox4); k != 0)
        s.beschriftungs_intervall = k;
}

Integer zero_class(const EvaluationState& s)
{
    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    // Row 1 is skipped, and the comparison is exact: a value merely close to zero does not count.
    for (Integer i = 2; i <= n; ++i)
        if (s.dichte_matrix(i, 1) == 0.0f)
            return i;
    return n / 2;
}

void skalierung_mitte_berechnen(EvaluationState& s)
{
    const Integer z = zero_class(s);
    const Integer interval = s.beschriftungs_intervall;
    // With z = 52 and a step of 3 the start is 2 + 50 % 3 = 4, and 16 steps later a label falls on
    // 52.
    if (interval >= 1 && z - 2 >= interval)
        s.skalierung_mitte = 2 + (z - 2) % interval;
    else
        s.skalierung_mitte = 2;
}

}  // namespace vordalix
