// SPDX-License-Identifier: MIT
#include "export/csv_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace vordalix {

namespace {

// A count is a whole number in its Single cell; written without a fraction. A value no
// count reaches (beyond 10^15, where every Single is whole) keeps its exponent form
// rather than being converted to an integer it does not fit.
std::string count_text(Single value)
{
    if (!std::isfinite(value) || std::trunc(value) != value || std::fabs(value) >= 1e15f)
        return shortest_single_text(value);
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<long long>(value));
    return std::string(buffer.data(), result.ptr);
}

// The German form: the decimal comma in place of the point. No other character of a
// number text is a comma or a semicolon, so no field needs quotes.
std::string in_form(std::string number, CsvForm form)
{
    if (form == CsvForm::german)
        std::replace(number.begin(), number.end(), '.', ',');
    return number;
}

}  // namespace

std::string csv_text(const EvaluationState& s, CsvForm form)
{
    const char separator = form == CsvForm::german ? ';' : ',';
    std::string text = csv_header;
    std::replace(text.begin(), text.end(), ',', separator);
    text += "\r\n";
    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    // The first component's classes stand in column 1 (rising with i), the second's in
    // row 1 (falling with j): rising second classes run j from n down to 2.
    for (Integer i = 2; i <= n; ++i) {
        for (Integer j = n; j >= 2; --j) {
            text += in_form(shortest_single_text(s.dichte_matrix(i, 1)), form);
            text += separator;
            text += in_form(shortest_single_text(s.dichte_matrix(1, j)), form);
            text += separator;
            text += in_form(count_text(s.dichte_matrix(i, j)), form);
            text += separator;
            text += in_form(shortest_single_text(s.dichte_matrix_normiert(i, j)), form);
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace vordalix
