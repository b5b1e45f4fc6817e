#include "export/csv_table.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vordalix {

namespace {

// A count is a whole number in its Single cell; written without a fraction.
std::string count_text(Single value)
{
    if (!std::isfinite(value) || std::trunc(value) != value)
        return shortest_single_text(value);
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<long long>(value));
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string csv_text(const EvaluationState& s)
{
    std::string text = std::string(csv_header) + "\r\n";
    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    // The first component's classes stand in column 1 (rising with i), the second's in
    // row 1 (falling with j): rising second classes run j from n down to 2.
    for (Integer i = 2; i <= n; ++i) {
        for (Integer j = n; j >= 2; --j) {
            text += shortest_single_text(s.dichte_matrix(i, 1));
            text += ',';
            text += shortest_single_text(s.dichte_matrix(1, j));
            text += ',';
            text += count_text(s.dichte_matrix(i, j));
            text += ',';
            text += shortest_single_text(s.dichte_matrix_normiert(i, j));
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace vordalix
