/*
 * Draws diagrams through Qt and writes them to files, keeping a QGuiApplication alive while the
 * PngWriter exists. The constructor settles the platform and the message handler before it creates
 * the application; the destructor undoes the application first and the handler after it. A bitmap
 * is drawn, encoded in memory and only then handed to the file, while a figure goes to save_figure
 * as a whole.
 */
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
void qt_message(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        const QByteArray line = text.toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
    }
}

bool empty(const char* name) { return qEnvironmentVariableIsEmpty(name); }

}  // namespace

bool png_available() { return true; }

struct PngWriter::Environment {
    int argc = 1;
    // Twelve characters and the terminating zero; an array, since argv needs writable char
    // pointers.
    char name[13] = "vordalix-cli";
    char* argv[2] = {name, nullptr};
    QtMessageHandler before = nullptr;
    // Last, so that it goes before the arguments it refers to.
    std::unique_ptr<QGuiApplication> app;
};

PngWriter::PngWriter() : environment_(std::make_unique<Environment>())
{
    // app stays null here, which tells the destructor to leave the existing application and its
    // message handler alone.
    if (QGuiApplication::instance() != nullptr)
        return;
    // Unset and empty variables count alike. Qt reads the platform while the application is
    // constructed, so this has to come first.
    if (empty("QT_QPA_PLATFORM") && empty("DISPLAY") && empty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    environment_->before = qInstallMessageHandler(qt_message);
    environment_->app = std::make_unique<QGuiApplication>(environment_->argc, environment_->argv);
}

PngWriter::~PngWriter()
{
    if (environment_->app) {
        // The application goes while the filter is still installed, so messages from its shutdown
        // are filtered too.
        environment_->app.reset();
        qInstallMessageHandler(environment_->before);
    }
}

void PngWriter::write(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                           const std::string& file_name)
{
    const QImage& image = bitmap_zeichnen(s, count, text_ComboBox4);
    // Encoding into memory first means that a failed encoding leaves an existing file of that name
    // untouched.
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!image.save(&puffer, "PNG"))
        throw AppError(file_not_created_text(file_name));
    try {
        write_file_replacing(file_name, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const AppError&) {
        throw AppError(file_not_created_text(file_name));
    }
}

void PngWriter::write_figure(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                                const std::string& titel, const std::string& file_name, bool pdf)
{
    save_figure(s, count, text_ComboBox4, titel, file_name, pdf ? FigureFormat::pdf : FigureFormat::svg);
}

}  // namespace vordalix
