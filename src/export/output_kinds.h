// SPDX-License-Identifier: MIT
#pragma once
// Every kind of file the program writes for a measurement: its extension and, for the
// three text layouts, the save dialog's filter. One table for the export dialog, the
// copy command and the command line.
#include <string>

#include "export/export_layouts.h"

namespace vordalix {

// csv_de: the CSV table for German spreadsheets, named apart from the other form so that
// writing both for one measurement keeps both; figure_png: the figure for papers as a
// PNG of 300 dpi, named apart from the page's PNG (png) in the same way; record: the run's
// record (what made the results, with their fingerprints).
enum class OutputKind { mlg, mmm, mmo, png, wmf, csv, svg, pdf, csv_de, figure_png, record };

struct OutputKindInfo {
    const char* extension;          // ".mlg"; ".de.csv" for the German CSV form, ".figure.png"
    const char* dialog_filter;      // "Beschreibung (*.mlg)|*.mlg"; empty: no save dialog
    const char* default_extension;  // "mlg", appended by the save dialog to a bare name
};

const OutputKindInfo& output_kind_info(OutputKind kind);

// The kind a text layout is written as.
OutputKind output_kind_of(ExportLayout layout);

// The file of the kind beside a measurement: datei_stamm (the measurement file's path
// without its extension, make_file_stem) and the kind's extension. Every name written
// for a measurement, and every name a save dialog proposes for it, is made here.
std::string output_file_name(const std::string& datei_stamm, OutputKind kind);

}  // namespace vordalix
