// SPDX-License-Identifier: MIT
#pragma once
// The three text layouts of a density matrix for spreadsheets and mathematics
// programs: value triples (.mlg), the matrix with its axis values (.mmm) and the bare
// matrix (.mmo). Every value is the number text of the stored Single, values on a line
// are separated by one space, every line ends with CR LF.
#include <string>

#include "platform/progress.h"
#include "state/evaluation_state.h"

namespace vordalix {

enum class ExportLayout {
    value_triples,   // .mlg: for j = 2..n, i = 2..n one line "M[i,1] M[1,j] M[i,j]"
    with_legend,     // .mmm: for j = 1..n one line M[1,j] .. M[n,j]
    without_legend,  // .mmo: for j = 2..n one line M[2,j] .. M[n,j]
};

// ".mlg", ".mmm" or ".mmo".
const char* export_extension(ExportLayout layout);

// The progress is stepped after each group of lines: .mlg after each j (n − 1 steps),
// .mmm after each line (n steps), .mmo after each line (n − 1 steps).

// The layout as text. n ≤ 0 gives an empty text; n above 201 raises AppError
// (message_text::too_many_classes()) before anything is read.
std::string export_text(ExportLayout layout, const DensityMatrix& m, Integer n, Progress* progress = nullptr);

// Writes the layout to path through write_file_replacing: the file is replaced only
// once it is complete; a failure raises the numbered input/output error and leaves an
// existing file as it was.
void write_export(const std::string& path, ExportLayout layout, const DensityMatrix& m, Integer n,
                  Progress* progress = nullptr);

}  // namespace vordalix
