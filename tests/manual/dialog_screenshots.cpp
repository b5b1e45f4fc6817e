// SPDX-License-Identifier: MIT
// Writes pictures of the boxes and dialogs the window shows on its own (the message boxes
// of each kind, the error box, the open and save dialogs, the progress window), in the
// messages' language of the environment: dialog_screenshots <folder>. They let a reader
// check that a language shows no text of the other. Not a test.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <memory>

#include "screenshot_folder.h"
#include "state/message_texts.h"
#include "state/translation.h"
#include "window/main_window.h"
#include "window/message_texts.h"
#include "window/qt_platform.h"

namespace {

void save_box(vordalix::test::ScreenshotFolder& folder, std::unique_ptr<QMessageBox> box, const QString& name)
{
    box->show();
    QApplication::processEvents();
    folder.save(*box, name);
}

// The modal dialog the platform opens, taken once it shows and then closed.
void take_modal_dialog(vordalix::test::ScreenshotFolder& folder, const QString& name)
{
    QTimer::singleShot(300, [&folder, name] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            folder.save(*dialog, name);
            dialog->reject();
        }
    });
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace vordalix;
    QApplication app(argc, argv);
    QApplication::setFont(program_font());
    test::ScreenshotFolder folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    save_box(
        folder,
        make_message_box(MessageKind::confirmation, qs(message_text::quit_question()), Buttons::yes_no_cancel, nullptr),
        QStringLiteral("box-confirmation.png"));
    save_box(folder, make_message_box(MessageKind::information, qs(message_text::info()), Buttons::ok, nullptr),
             QStringLiteral("box-information.png"));
    save_box(folder,
             make_message_box(MessageKind::warning, qs(message_text::not_a_positive_integer()), Buttons::ok, nullptr),
             QStringLiteral("box-warning.png"));
    save_box(folder, make_message_box(MessageKind::error, qs(message_text::no_diagram()), Buttons::ok, nullptr),
             QStringLiteral("box-error.png"));
    save_box(folder, make_error_box(message_text::file_not_found(), nullptr), QStringLiteral("box-program-error.png"));

    QtPlatform platform;
    take_modal_dialog(folder, QStringLiteral("dialog-open.png"));
    platform.open_file({translated(measurement_file_filter), "", ""});
    take_modal_dialog(folder, QStringLiteral("dialog-save-figure.png"));
    platform.save_file_of_type({translated(figure_filter), "svg", "abbildung.svg", 0});

    platform.work_progress(WorkStage::reading, 1, 10);
    QApplication::processEvents();
    // Shown at once here; the platform shows it only when the work takes a while.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(w)) {
            progress->show();
            QApplication::processEvents();
            folder.save(*progress, QStringLiteral("dialog-progress.png"));
        }
    platform.work_ended();
    return folder.finish({});
}
