// SPDX-License-Identifier: MIT
#include "diagram/figure_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "diagram/grey_scale.h"
#include "state/number_text.h"
#include "state/translation.h"

namespace vordalix {

namespace {

// The values in the unit 10^power N.
long double scale_of(int power) { return std::pow(10.0L, static_cast<long double>(power)); }

// How far a class value may lie from its label's value: a thousandth of the class
// width, or the Single's own precision where that is coarser (an ulp of a value of
// 10000 is about a thousandth of a class of 1 N).
long double tolerance(Single value, long double spacing)
{
    return std::max(std::fabs(spacing) / 1000, std::fabs(static_cast<long double>(value)) * 0x1p-23L);
}

// The spacing of the classes from their stored values (width when there is only one).
long double spacing_of(const std::vector<Single>& values, Real width)
{
    if (values.size() < 2)
        return width.value();
    return (static_cast<long double>(values.back()) - values.front()) / static_cast<long double>(values.size() - 1);
}

constexpr int most_decimals = 12;
const char* const minus_sign = "\u2212";

}  // namespace

char figure_decimal_separator(Language language) { return language == Language::german ? ',' : '.'; }

AxisNotation axis_notation(const std::vector<Single>& values, Real width)
{
    AxisNotation notation;
    long double largest = 0;
    for (const Single v : values)
        largest = std::max(largest, std::fabs(static_cast<long double>(v)));
    if (!(largest > 0) || !std::isfinite(largest))
        return notation;
    // The exponent of the largest magnitude at six significant digits, so that the
    // Single nearest 0.01 counts as 0.01.
    char text[48];
    std::snprintf(text, sizeof text, "%.5Le", largest);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    if (exponent >= 5 || exponent <= -3)
        notation.power = exponent;
    const long double scale = scale_of(notation.power);
    const long double spacing = spacing_of(values, width);
    for (int d = 0; d <= most_decimals; ++d) {
        const long double unit = std::pow(10.0L, static_cast<long double>(d));
        bool close = true;
        for (const Single v : values) {
            const long double scaled = static_cast<long double>(v) / scale;
            if (std::fabs(std::round(scaled * unit) / unit - scaled) > tolerance(v, spacing) / scale) {
                close = false;
                break;
            }
        }
        notation.decimals = d;
        if (close)
            break;
    }
    return notation;
}

std::string class_label_text(Single value, const AxisNotation& notation, Language language)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lf", notation.decimals,
                  static_cast<long double>(value) / scale_of(notation.power));
    std::string digits = text;
    if (digits.find('.') != std::string::npos) {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.back() == '.')
            digits.pop_back();
    }
    if (digits == "-0")
        digits = "0";
    std::string result;
    for (const char c : digits) {
        if (c == '-')
            result += minus_sign;
        else
            result += c == '.' ? figure_decimal_separator(language) : c;
    }
    return result;
}

std::string exponent_text(int power)
{
    const std::string digits = std::to_string(power < 0 ? -static_cast<long long>(power) : power);
    return power < 0 ? minus_sign + digits : digits;
}

namespace {

// Where force 0 stands among the classes of an axis.
struct ZeroAnchor {
    enum Kind { zero_class, border, nearest } kind = nearest;
    std::size_t at = 0;  // the zero class, the class before the border, or the class nearest 0
};

ZeroAnchor zero_anchor(const std::vector<Single>& values, Real width, const std::vector<std::string>& texts)
{
    for (std::size_t k = 0; k < values.size(); ++k)
        if (texts[k] == "0")
            return {ZeroAnchor::zero_class, k};
    if (values.size() >= 2) {
        // 0 in classes from the first class's centre: a border lies half a class off a centre.
        const long double position = -static_cast<long double>(values.front()) / spacing_of(values, width);
        const long double before = std::floor(position);
        if (before >= 0 && before + 1 < static_cast<long double>(values.size())
            && std::fabs(position - before - 0.5L) <= 1e-3L)
            return {ZeroAnchor::border, static_cast<std::size_t>(before)};
    }
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < values.size(); ++k)
        if (std::fabs(values[k]) < std::fabs(values[nearest]))
            nearest = k;
    return {ZeroAnchor::nearest, nearest};
}

// The classes k = from ± m·step (m whole) that lie on the axis, going away from from in
// the direction given (+1 or −1).
void every_step(std::vector<std::size_t>& chosen, long long from, long long direction, std::size_t step,
                std::size_t classes)
{
    for (long long k = from; k >= 0 && k < static_cast<long long>(classes);
         k += direction * static_cast<long long>(step))
        chosen.push_back(static_cast<std::size_t>(k));
}

std::vector<std::size_t> anchored(const ZeroAnchor& anchor, std::size_t step, std::size_t classes)
{
    std::vector<std::size_t> chosen;
    const auto at = static_cast<long long>(anchor.at);
    if (anchor.kind == ZeroAnchor::border) {
        // The first labels step/2 (rounded down) classes beyond the two at the border: an
        // odd step spaces every two labels alike, across 0 as well; an even one leaves one
        // class more across 0, never one less.
        const auto inner = static_cast<long long>(step / 2);
        every_step(chosen, at - inner, -1, step, classes);
        every_step(chosen, at + 1 + inner, +1, step, classes);
    } else {
        every_step(chosen, at, -1, step, classes);
        every_step(chosen, at + static_cast<long long>(step), +1, step, classes);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

bool fits(std::size_t k, std::size_t classes, const AxisRoom& room)
{
    const double half = room.extents[k] / 2;
    return (static_cast<double>(k) + 0.5) * room.cell + room.before >= half
           && (static_cast<double>(classes - k) - 0.5) * room.cell + room.after >= half;
}

bool apart(const std::vector<std::size_t>& chosen, const AxisRoom& room)
{
    for (std::size_t k = 1; k < chosen.size(); ++k) {
        const double distance = static_cast<double>(chosen[k] - chosen[k - 1]) * room.cell;
        if (distance < (room.extents[chosen[k - 1]] + room.extents[chosen[k]]) / 2 + room.gap)
            return false;
    }
    return true;
}

// The classes of one side of 0: those whose value lies below it (negative) or above it,
// labelled "0" or not.
std::vector<std::size_t> side_of_zero(const std::vector<Single>& values, const std::vector<std::string>& texts,
                                      bool negative)
{
    std::vector<std::size_t> side;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (texts[k] != "0" && (negative ? values[k] < 0 : values[k] > 0))
            side.push_back(k);
    return side;
}

// A side with two classes or more that no label reaches gets its outermost class.
void label_both_sides(std::vector<std::size_t>& chosen, const std::vector<Single>& values,
                      const std::vector<std::string>& texts, const AxisRoom& room)
{
    for (const bool negative : {true, false}) {
        const std::vector<std::size_t> side = side_of_zero(values, texts, negative);
        if (side.size() < 2)
            continue;
        const bool labelled = std::any_of(chosen.begin(), chosen.end(), [&](std::size_t k) {
            return std::find(side.begin(), side.end(), k) != side.end();
        });
        if (labelled)
            continue;
        // The classes of a side lie together, at one end of the axis.
        const std::size_t outermost = side.front() == 0 ? side.front() : side.back();
        if (fits(outermost, values.size(), room)) {
            chosen.push_back(outermost);
            std::sort(chosen.begin(), chosen.end());
        }
    }
}

}  // namespace

std::vector<std::size_t> axis_label_classes(const std::vector<Single>& values, Real width,
                                            const std::vector<std::string>& texts, const AxisRoom& room)
{
    const std::size_t classes = values.size();
    if (classes == 0 || texts.size() != classes || room.extents.size() != classes)
        return {};
    const ZeroAnchor anchor = zero_anchor(values, width, texts);
    // 1, 2, 5, 10, 20, 50, ...
    for (std::size_t decade = 1; decade < classes * 10; decade *= 10)
        for (const std::size_t factor : {std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
            const std::size_t step = factor * decade;
            std::vector<std::size_t> chosen;
            for (const std::size_t k : anchored(anchor, step, classes))
                if (fits(k, classes, room))
                    chosen.push_back(k);
            label_both_sides(chosen, values, texts, room);
            if (!chosen.empty() && chosen.size() <= max_axis_labels && apart(chosen, room))
                return chosen;
        }
    // Labels too long for any step: the class of 0 alone, or the two classes at the
    // border of 0, or the one above it.
    if (anchor.kind == ZeroAnchor::border) {
        const std::vector<std::size_t> pair = {anchor.at, anchor.at + 1};
        if (fits(pair[0], classes, room) && fits(pair[1], classes, room) && apart(pair, room))
            return pair;
        return {values[anchor.at] > values[anchor.at + 1] ? anchor.at : anchor.at + 1};
    }
    return {anchor.at};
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
