#include "export/export_layouts.h"

#include "export/output_kinds.h"

#include "state/app_error.h"
#include "state/number_text.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

class LineBuilder {
public:
    void wert(Single v)
    {
        if (!text_.empty())
            text_ += ' ';
        text_ += real_to_text(static_cast<Extended>(v));
    }
    void anhaengen_an(std::string& datei)
    {
        append_line(datei, text_);
        text_.clear();
    }

private:
    std::string text_;
};

void schritt_machen(Progress* fortschritt)
{
    if (fortschritt != nullptr)
        fortschritt->step();
}

void wertepaare(std::string& datei, const DensityMatrix& m, Integer n, Progress* fortschritt)
{
    LineBuilder zeile;
    for (Integer j = 2; j <= n; ++j) {
        for (Integer i = 2; i <= n; ++i) {
            zeile.wert(m(i, 1));
            zeile.wert(m(1, j));
            zeile.wert(m(i, j));
            zeile.anhaengen_an(datei);
        }
        schritt_machen(fortschritt);
    }
}

void matrix(std::string& datei, const DensityMatrix& m, Integer n, Integer erste, Progress* fortschritt)
{
    LineBuilder zeile;
    for (Integer j = erste; j <= n; ++j) {
        for (Integer i = erste; i <= n; ++i)
            zeile.wert(m(i, j));
        zeile.anhaengen_an(datei);
        schritt_machen(fortschritt);
    }
}

}  // namespace

const char* export_endung(ExportLayout layout) { return output_kind_info(output_kind_of(layout)).extension; }

std::string export_text(ExportLayout layout, const DensityMatrix& m, Integer n, Progress* fortschritt)
{
    if (n > max_matrix_groesse)
        throw AppError(zu_viele_klassen_meldung);
    std::string datei;
    switch (layout) {
    case ExportLayout::wertepaare:
        wertepaare(datei, m, n, fortschritt);
        break;
    case ExportLayout::mit_legende:
        matrix(datei, m, n, 1, fortschritt);
        break;
    case ExportLayout::ohne_legende:
        matrix(datei, m, n, 2, fortschritt);
        break;
    }
    return datei;
}

void export_schreiben(const std::string& path, ExportLayout layout, const DensityMatrix& m, Integer n,
                      Progress* fortschritt)
{
    write_file_replacing(path, export_text(layout, m, n, fortschritt));
}

}  // namespace vordalix
