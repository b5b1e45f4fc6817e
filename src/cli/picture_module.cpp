// SPDX-License-Identifier: MIT
#include "cli/picture_writer.h"

#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <cstdio>

#include "diagram_qt/bitmap_diagram.h"
#include "diagram_qt/figure.h"
#include "diagram_qt/png_bytes.h"
#include "diagram/metafile_diagram.h"
#include "state/app_error.h"
#include "state/file_not_created.h"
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

}  // namespace

// The writer on Qt. Creates the QGuiApplication unless one exists, always on the
// "offscreen" platform (its arguments name it, which outweighs QT_QPA_PLATFORM): the
// pictures never need a display, and a DISPLAY that names none cannot stop them.
class QtPictureWriter : public PictureWriter {
public:
    QtPictureWriter()
    {
        if (QGuiApplication::instance() != nullptr)
            return;
        before_ = qInstallMessageHandler(qt_message);
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    ~QtPictureWriter() override
    {
        if (app_) {
            app_.reset();
            qInstallMessageHandler(before_);
        }
    }
    QtPictureWriter(const QtPictureWriter&) = delete;
    QtPictureWriter& operator=(const QtPictureWriter&) = delete;

    void write_png(EvaluationState& s, Integer count, const std::string& text_ComboBox4, const std::string& file_name,
                   const FigureProvenance* provenance) override
    {
        const std::string bytes = png_bytes(bitmap_zeichnen(s, count, text_ComboBox4), file_name, provenance);
        try {
            write_file_replacing(file_name, bytes);
        } catch (const AppError& e) {
            throw FileNotCreated(file_not_created_text(file_name), e.what());
        }
    }

    void write_figure(EvaluationState& s, Integer count, const std::string& text_ComboBox4, const std::string& title,
                      const std::string& file_name, OutputKind kind, Language language,
                      const FigureProvenance* provenance) override
    {
        const FigureFormat format = kind == OutputKind::pdf          ? FigureFormat::pdf
                                    : kind == OutputKind::figure_png ? FigureFormat::png
                                                                     : FigureFormat::svg;
        save_figure(s, count, text_ComboBox4, title, file_name, format, language, provenance);
    }

private:
    int argc_ = 3;
    char name_[13] = "vordalix-cli";
    char platform_option_[10] = "-platform";
    char platform_[10] = "offscreen";
    char* argv_[4] = {name_, platform_option_, platform_, nullptr};
    QtMessageHandler before_ = nullptr;
    // Last, so that it goes before the arguments it refers to.
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace vordalix

// The module's entry, looked up by name when the program loads it.
extern "C" __attribute__((visibility("default"))) vordalix::PictureWriter* vordalix_make_picture_writer()
{
    return new vordalix::QtPictureWriter();
}
