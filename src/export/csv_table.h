#pragma once
// The density as a CSV table for analysis tools (pandas, R, MATLAB's readtable):
// RFC 4180, UTF-8, CR LF line ends, the header
//   klasse_1_N,klasse_2_N,anzahl,prozent
// then one row per cell, the first component's class rising and within it the second
// component's class rising. Decimal point "." whatever the regional settings; each class
// value and percentage is the shortest text that reads back to the same Single
// ("-0.3", "12.5"), each count a whole number.
#include <string>

#include "state/evaluation_state.h"
#include "state/single_text.h"

namespace vordalix {

inline constexpr const char* csv_header = "klasse_1_N,klasse_2_N,anzahl,prozent";

// The table of the matrices of s (counts from dichte_matrix, percentages from
// dichte_matrix_normiert) for its matrix size; a size below 2 gives the header alone.
std::string csv_text(const EvaluationState& s);

}  // namespace vordalix
