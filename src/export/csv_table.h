// SPDX-License-Identifier: MIT
#pragma once
// The density as a CSV table, in two forms with the same header and rows:
// - for analysis tools (pandas, R, MATLAB's readtable): RFC 4180, "," between fields,
//   decimal point "." whatever the regional settings;
// - for German spreadsheets (LibreOffice Calc, Excel), the form they open by
//   double-click with numbers as numbers: ";" between fields, decimal comma, every
//   field in double quotes. An import that splits at commas as well (Calc's text
//   import dialog ticks comma, semicolon and tab) would otherwise cut "-0,3" into
//   "-0" and "3"; a quoted number is still read as a number.
// Both UTF-8 with CR LF line ends, the header
//   klasse_1_N,klasse_2_N,anzahl,prozent   ("klasse_1_N";"klasse_2_N";... in the German form)
// then one row per cell, the first component's class rising and within it the second
// component's class rising. Each class value and percentage is the shortest text that
// reads back to the same Single ("-0.3", "12.5"; "-0,3", "12,5"), each count a whole
// number.
#include <string>

#include "state/evaluation_state.h"
#include "state/single_text.h"

namespace vordalix {

enum class CsvForm { analysis, german };

inline constexpr const char* csv_header = "klasse_1_N,klasse_2_N,anzahl,prozent";

// The table of the matrices of s (counts from dichte_matrix, percentages from
// dichte_matrix_normiert) for its matrix size; a size below 2 gives the header alone.
std::string csv_text(const EvaluationState& s, CsvForm form = CsvForm::analysis);

// Writes the table to path through write_file_replacing: the file is replaced only once
// it is complete; a failure raises the numbered input/output error and leaves an existing
// file as it was.
void write_csv(const std::string& path, const EvaluationState& s, CsvForm form = CsvForm::analysis);

}  // namespace vordalix
