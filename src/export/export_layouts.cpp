// SPDX-License-Identifier: MIT
#include "export/export_layouts.h"

#include <algorithm>

#include "export/output_kinds.h"

#include "state/app_error.h"
#include "state/number_text.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// The numbers of one line, separated by blanks, written straight into the file's text;
// the file is built in one buffer and written in one go.
class LineBuilder {
public:
    explicit LineBuilder(std::string& file) : file_(file) {}
    void value(Single v)
    {
        if (!first_)
            file_ += ' ';
        first_ = false;
        append_real_text(file_, static_cast<Extended>(v));
    }
    void end_line()
    {
        file_ += "\r\n";
        first_ = true;
    }

private:
    std::string& file_;
    bool first_ = true;
};

void take_step(Progress* progress)
{
    if (progress != nullptr)
        progress->step();
}

void value_triples(std::string& file, const DensityMatrix& m, Integer n, Progress* progress)
{
    LineBuilder line(file);
    for (Integer j = 2; j <= n; ++j) {
        for (Integer i = 2; i <= n; ++i) {
            line.value(m(i, 1));
            line.value(m(1, j));
            line.value(m(i, j));
            line.end_line();
        }
        take_step(progress);
    }
}

void matrix(std::string& file, const DensityMatrix& m, Integer n, Integer first, Progress* progress)
{
    LineBuilder line(file);
    for (Integer j = first; j <= n; ++j) {
        for (Integer i = first; i <= n; ++i)
            line.value(m(i, j));
        line.end_line();
        take_step(progress);
    }
}

}  // namespace

const char* export_extension(ExportLayout layout) { return output_kind_info(output_kind_of(layout)).extension; }

std::string export_text(ExportLayout layout, const DensityMatrix& m, Integer n, Progress* progress)
{
    if (!fits_matrices(n))
        throw AppError(message_text::too_many_classes);
    std::string file;
    // About a dozen bytes per number: one allocation for the largest matrix.
    const auto cells = static_cast<std::size_t>(std::max<Integer>(n, 0));
    file.reserve(cells * cells * (layout == ExportLayout::value_triples ? 40 : 14));
    switch (layout) {
    case ExportLayout::value_triples: value_triples(file, m, n, progress); break;
    case ExportLayout::with_legend: matrix(file, m, n, 1, progress); break;
    case ExportLayout::without_legend: matrix(file, m, n, 2, progress); break;
    }
    return file;
}

void write_export(const std::string& path, ExportLayout layout, const DensityMatrix& m, Integer n, Progress* progress)
{
    write_file_replacing(path, export_text(layout, m, n, progress));
}

}  // namespace vordalix
