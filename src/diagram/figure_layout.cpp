// SPDX-License-Identifier: MIT
#include "diagram/figure_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "diagram/grey_scale.h"
#include "state/number_text.h"
#include "state/single_text.h"
#include "state/translation.h"

namespace vordalix {

char figure_decimal_separator(Language language) { return language == Language::german ? ',' : '.'; }

std::string class_label_text(Single value, Language language)
{
    std::string text = shortest_single_text(value);
    const char separator = figure_decimal_separator(language);
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

namespace {

// The class whose value lies nearest to 0; of two equally near, the positive one, so
// that both axes of a symmetric range are labelled alike.
std::size_t class_nearest_zero(const std::vector<Single>& values)
{
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < values.size(); ++k) {
        const float distance = std::fabs(values[k]);
        const float best = std::fabs(values[nearest]);
        if (distance < best || (distance == best && values[k] > values[nearest]))
            nearest = k;
    }
    return nearest;
}

// The classes start + m·step (m whole) that lie on the axis.
std::vector<std::size_t> every_step(std::size_t start, std::size_t step, std::size_t classes)
{
    std::vector<std::size_t> chosen;
    for (std::size_t k = start % step; k < classes; k += step)
        chosen.push_back(k);
    return chosen;
}

bool apart(const std::vector<std::size_t>& chosen, const std::vector<double>& extents, double cell, double gap)
{
    for (std::size_t k = 1; k < chosen.size(); ++k) {
        const double distance = static_cast<double>(chosen[k] - chosen[k - 1]) * cell;
        if (distance < (extents[chosen[k - 1]] + extents[chosen[k]]) / 2 + gap)
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::size_t> axis_label_classes(const std::vector<Single>& values, const std::vector<double>& extents,
                                            double cell, double gap)
{
    const std::size_t classes = values.size();
    if (classes == 0)
        return {};
    const std::size_t start = class_nearest_zero(values);
    // 1, 2, 5, 10, 20, 50, ...: the first step past the axis leaves the start class alone,
    // which always fits.
    for (std::size_t decade = 1;; decade *= 10)
        for (const std::size_t factor : {std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
            const std::size_t step = factor * decade;
            std::vector<std::size_t> chosen = every_step(start, step, classes);
            if (step >= classes || (chosen.size() <= max_axis_labels && apart(chosen, extents, cell, gap)))
                return chosen;
        }
}

std::optional<double> zero_position(const std::vector<Single>& values, Real width)
{
    if (values.empty())
        return std::nullopt;
    const long double first = values.front();
    const long double last = values.back();
    const auto classes = static_cast<long double>(values.size());
    // The classes' spacing from their stored values, so that 0 between two classes
    // symmetric about it lies exactly on their border.
    const long double spacing = values.size() > 1 ? (last - first) / (classes - 1)
                                                  : static_cast<long double>(width.value());
    if (!(spacing != 0) || !std::isfinite(spacing))
        return std::nullopt;
    const long double position = 0.5L + (0 - first) / spacing;
    if (!(position > 0 && position < classes))
        return std::nullopt;
    return static_cast<double>(position);
}

namespace {

// The counts level l of a step of level counts holds: (l − 1)·level < v ≤ l·level.
long double lowest_count(std::int64_t l, long double level)
{
    return std::floor(static_cast<long double>(l - 1) * level) + 1;
}
long double highest_count(std::int64_t l, long double level) { return std::floor(static_cast<long double>(l) * level); }

std::string count_text(long double count)
{
    // Counts never exceed the pairs of a file; the figure's text is exact up to 2^63.
    char text[32];
    std::snprintf(text, sizeof text, "%.0Lf", count);
    return text;
}

}  // namespace

std::vector<LegendEntry> legend(const EvaluationState& s, std::size_t at_most, Language language)
{
    std::vector<LegendEntry> entries;
    const std::int64_t count = s.anzahl_graustufen;
    const long double level = s.dichte_stufe.value();
    if (count < 1 || !std::isfinite(level) || at_most == 0)
        return entries;
    // A step of 0 (every cell holds the same count): every count reaches the last level only.
    if (!(level > 0)) {
        const Colour darkest = grey_level_colour(s, static_cast<Integer>(count), static_cast<Integer>(count));
        entries.push_back({darkest, formatted("ab %1$s", language, {"1"}), darkest});
        return entries;
    }
    // Levels first .. last of group g: one level each while they fit, else count / rows
    // neighbouring levels.
    const auto rows = static_cast<std::int64_t>(std::min<std::uint64_t>(at_most, static_cast<std::uint64_t>(count)));
    for (std::int64_t g = 0; g < rows; ++g) {
        const std::int64_t first = g * count / rows + 1;
        const std::int64_t last = (g + 1) * count / rows;
        const long double lowest = lowest_count(first, level);
        const long double highest = highest_count(last, level);
        if (highest < lowest)
            continue;
        std::string text = count_text(lowest);
        if (last == count)
            text = formatted("ab %1$s", language, {text});
        else if (highest > lowest)
            text += " – " + count_text(highest);
        entries.push_back({grey_level_colour(s, static_cast<Integer>(first), static_cast<Integer>(count)), text,
                           grey_level_colour(s, static_cast<Integer>(last), static_cast<Integer>(count))});
    }
    return entries;
}

std::string uncounted_pairs_note(Integer uncounted, Integer evaluated, Language language)
{
    return formatted("Nicht gezählt: %1$s von %2$s Kraftpaaren", language,
                     {integer_to_text(uncounted), integer_to_text(evaluated)});
}

FigureLegend figure_legend(const EvaluationState& s, std::size_t at_most, Language language)
{
    FigureLegend result;
    result.entries = legend(s, at_most, language);
    const Integer count = s.anzahl_graustufen;
    result.heading = count > 0 && static_cast<std::uint64_t>(count) > at_most
                         ? translated("Anzahl der Kraftpaare je Zelle (Stufen gruppiert)", language)
                         : translated("Anzahl der Kraftpaare je Zelle", language);
    // The pairs that fell outside the range or between two classes are in no cell: the
    // figure says how many, so that a reader knows what the grey levels leave out.
    result.note = uncounted_pairs_note(s.uncounted_pairs, s.anzahl_messpunkte_pro_kanal, language);
    return result;
}

}  // namespace vordalix
