#include "export/export_layouts.h"

#include "export/output_kinds.h"

#include "state/app_error.h"
#include "state/number_text.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

class LineBuilder {
public:
    void value(Single v)
    {
        if (!text_.empty())
            text_ += ' ';
        text_ += real_to_text(static_cast<Extended>(v));
    }
    void append_to(std::string& file)
    {
        append_line(file, text_);
        text_.clear();
    }

private:
    std::string text_;
};

void take_step(Progress* progress)
{
    if (progress != nullptr)
        progress->step();
}

void wertepaare(std::string& file, const DensityMatrix& m, Integer n, Progress* progress)
{
    LineBuilder line;
    for (Integer j = 2; j <= n; ++j) {
        for (Integer i = 2; i <= n; ++i) {
            line.value(m(i, 1));
            line.value(m(1, j));
            line.value(m(i, j));
            line.append_to(file);
        }
        take_step(progress);
    }
}

void matrix(std::string& file, const DensityMatrix& m, Integer n, Integer first, Progress* progress)
{
    LineBuilder line;
    for (Integer j = first; j <= n; ++j) {
        for (Integer i = first; i <= n; ++i)
            line.value(m(i, j));
        line.append_to(file);
        take_step(progress);
    }
}

}  // namespace

const char* export_extension(ExportLayout layout) { return output_kind_info(output_kind_of(layout)).extension; }

std::string export_text(ExportLayout layout, const DensityMatrix& m, Integer n, Progress* progress)
{
    if (n > max_matrix_groesse)
        throw AppError(too_many_classes_message);
    std::string file;
    switch (layout) {
    case ExportLayout::wertepaare:
        wertepaare(file, m, n, progress);
        break;
    case ExportLayout::mit_legende:
        matrix(file, m, n, 1, progress);
        break;
    case ExportLayout::ohne_legende:
        matrix(file, m, n, 2, progress);
        break;
    }
    return file;
}

void write_export(const std::string& path, ExportLayout layout, const DensityMatrix& m, Integer n,
                      Progress* progress)
{
    write_file_replacing(path, export_text(layout, m, n, progress));
}

}  // namespace vordalix
