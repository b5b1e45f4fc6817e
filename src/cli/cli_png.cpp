#include "cli/cli_png.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <cstdio>

#include "diagram_qt/bitmap_diagram.h"
#include "diagram_qt/figure.h"
#include "diagram/metafile_diagram.h"
#include "state/app_error.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// Qt's own notes (a missing runtime folder and the like) would mix with the program's
// lines on stderr; only its critical and fatal messages are passed on.
void qt_meldung(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        const QByteArray zeile = text.toLocal8Bit();
        std::fprintf(stderr, "%s\n", zeile.constData());
    }
}

bool leer(const char* name) { return qEnvironmentVariableIsEmpty(name); }

}  // namespace

bool png_verfuegbar() { return true; }

struct PngWriter::Environment {
    int argc = 1;
    char name[13] = "vordalix-cli";
    char* argv[2] = {name, nullptr};
    QtMessageHandler vorher = nullptr;
    // Last, so that it goes before the arguments it refers to.
    std::unique_ptr<QGuiApplication> app;
};

PngWriter::PngWriter() : umgebung_(std::make_unique<Environment>())
{
    if (QGuiApplication::instance() != nullptr)
        return;
    if (leer("QT_QPA_PLATFORM") && leer("DISPLAY") && leer("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    umgebung_->vorher = qInstallMessageHandler(qt_meldung);
    umgebung_->app = std::make_unique<QGuiApplication>(umgebung_->argc, umgebung_->argv);
}

PngWriter::~PngWriter()
{
    if (umgebung_->app) {
        umgebung_->app.reset();
        qInstallMessageHandler(umgebung_->vorher);
    }
}

void PngWriter::schreiben(EvaluationState& s, Integer anzahl, const std::string& text_ComboBox4,
                           const std::string& dateiname)
{
    const QImage& bild = bitmap_zeichnen(s, anzahl, text_ComboBox4);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG"))
        throw AppError(datei_nicht_erstellt_text(dateiname));
    try {
        write_file_replacing(dateiname, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const AppError&) {
        throw AppError(datei_nicht_erstellt_text(dateiname));
    }
}

void PngWriter::figur_schreiben(EvaluationState& s, Integer anzahl, const std::string& text_ComboBox4,
                                const std::string& titel, const std::string& dateiname, bool pdf)
{
    figure_speichern(s, anzahl, text_ComboBox4, titel, dateiname, pdf ? FigureFormat::pdf : FigureFormat::svg);
}

}  // namespace vordalix
