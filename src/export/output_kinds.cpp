// SPDX-License-Identifier: MIT
#include "export/output_kinds.h"

#include <array>

#include "state/translation.h"

namespace vordalix {

namespace {

// Looks up each output kind's extension and dialog filter by position, so the rows must stand in
// the order of OutputKind; a kind added in one place needs its row at the same place here.
constexpr std::array<OutputKindInfo, 11> table = {{
    {".mlg", gettext_noop("Wertepaare durch Leerzeichen getrennt (*.mlg)|*.mlg"), "mlg"},
    {".mmm", gettext_noop("Matrix mit Achsenbeschriftung (*.mmm)|*.mmm"), "mmm"},
    {".mmo", gettext_noop("Matrix ohne Achsenbeschriftung (*.mmo)|*.mmo"), "mmo"},
    {".png", "", "png"},
    {".wmf", "", "wmf"},
    {".csv", gettext_noop("CSV-Tabelle für pandas, R und MATLAB (*.csv)|*.csv"), "csv"},
    {".svg", "", "svg"},
    {".pdf", "", "pdf"},
    {".de.csv", gettext_noop("CSV-Tabelle für LibreOffice Calc und Excel (*.csv)|*.csv"), "csv"},
    {".figure.png", "", "png"},
    {".vordalix.json", "", "json"},
}};

}  // namespace

// A value past the last row throws std::out_of_range instead of reading beyond the table.
const OutputKindInfo& output_kind_info(OutputKind kind) { return table.at(static_cast<std::size_t>(kind)); }

OutputKind output_kind_of(ExportLayout layout)
{
    switch (layout) {
    case ExportLayout::value_triples: return OutputKind::mlg;
    case ExportLayout::with_legend: return OutputKind::mmm;
    case ExportLayout::without_legend: break;
    }
    // Reached by without_legend, and by a value outside the enum.
    return OutputKind::mmo;
}

std::string output_file_name(const std::string& datei_stamm, OutputKind kind)
{
    // The extension brings its own dot: "a" with csv_de gives "a.de.csv".
    return datei_stamm + output_kind_info(kind).extension;
}

}  // namespace vordalix
