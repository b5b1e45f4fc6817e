// SPDX-License-Identifier: MIT
#include "window/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QVariant>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>

#include "diagram_qt/bitmap_surface.h"
#include "state/locale_separator.h"
#include "state/number_text.h"

namespace vordalix {

namespace {

struct KindLook {
    const char* caption;
    QMessageBox::Icon icon;
};

KindLook look_of(MessageKind kind)
{
    switch (kind) {
    case MessageKind::error: return {message_caption(kind), QMessageBox::Critical};
    case MessageKind::warning: return {message_caption(kind), QMessageBox::Warning};
    case MessageKind::information: return {message_caption(kind), QMessageBox::Information};
    case MessageKind::confirmation: break;
    }
    return {message_caption(MessageKind::confirmation), QMessageBox::Question};
}

// Every button gets the same role: a button box keeps buttons of one role in the order
// they were added, whatever the style's usual arrangement of roles would be.
// The answer a button stands for, kept on the button itself, so that what the user
// clicked is told by the button, not by its caption.
constexpr const char* answer_property = "vordalix_answer";

QPushButton* add_button(QMessageBox& box, const char* text, Answer answer)
{
    QPushButton* button = box.addButton(ui_text(text), QMessageBox::ActionRole);
    button->setProperty(answer_property, static_cast<int>(answer));
    return button;
}

// The window a modal dialog belongs to: the active one, or, while an activation is
// still on its way, the program's main window.
QWidget* owner_window()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window) != nullptr)
            return window;
    return nullptr;
}

// The window that was active when a modal dialog opened gets the activation back when
// the dialog closes, whether or not a window manager hands it back, so the control the
// user had moved to has the input focus again.
class OwnerRefocus {
public:
    OwnerRefocus() : window_(owner_window()) {}
    ~OwnerRefocus()
    {
        if (window_ && window_->isVisible())
            window_->activateWindow();
    }
    OwnerRefocus(const OwnerRefocus&) = delete;
    OwnerRefocus& operator=(const OwnerRefocus&) = delete;
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
};

std::optional<FileChoice> run_file_dialog(QFileDialog::AcceptMode mode, const FileDialogRequest& request)
{
    const OwnerRefocus owner;
    QFileDialog dialog(owner.window());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The name typed need not exist, and an existing file is replaced without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(mode);
    dialog.setWindowTitle(mode == QFileDialog::AcceptOpen ? ui_text("Öffnen") : ui_text("Speichern unter"));
    const QString filters = qt_name_filters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters.split(QStringLiteral(";;")));
        const QStringList each = filters.split(QStringLiteral(";;"));
        if (request.selected_filter < static_cast<std::size_t>(each.size()))
            dialog.selectNameFilter(each.at(static_cast<qsizetype>(request.selected_filter)));
    }
    if (!request.proposed_name.empty())
        dialog.selectFile(QFile::decodeName(request.proposed_name.c_str()));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return std::nullopt;
    const qsizetype filter = filters.split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter());
    return FileChoice{with_default_extension(QFile::encodeName(files.front()).toStdString(), request.default_extension),
                      filter > 0 ? static_cast<std::size_t>(filter) : 0};
}

}  // namespace

std::unique_ptr<QMessageBox> make_message_box(MessageKind kind, const QString& text, Buttons buttons, QWidget* parent)
{
    const KindLook look = look_of(kind);
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(look.icon);
    box->setWindowTitle(ui_text(look.caption));
    box->setText(text);
    if (buttons == Buttons::ok) {
        QPushButton* ok = add_button(*box, "OK", Answer::ok);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    } else {
        QPushButton* yes = add_button(*box, gettext_noop("&Ja"), Answer::yes);
        add_button(*box, gettext_noop("&Nein"), Answer::no);
        QPushButton* cancel = add_button(*box, gettext_noop("Abbrechen"), Answer::cancel);
        box->setDefaultButton(yes);
        box->setEscapeButton(cancel);
    }
    return box;
}

std::unique_ptr<QMessageBox> make_error_box(const std::string& error_text, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(ui_text(program_title));
    box->setText(qs(error_box_text(error_text)));
    QPushButton* ok = add_button(*box, "OK", Answer::ok);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

Answer answer_of(const QMessageBox& box, Buttons buttons)
{
    const QAbstractButton* clicked = box.clickedButton();
    if (buttons == Buttons::ok || clicked == nullptr)
        return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
    const QVariant answer = clicked->property(answer_property);
    return answer.isValid() ? static_cast<Answer>(answer.toInt()) : Answer::cancel;
}

Answer QtPlatform::message(MessageKind kind, const std::string& text, Buttons buttons)
{
    const OwnerRefocus owner;
    auto box = make_message_box(kind, qs(text), buttons, owner.window());
    box->exec();
    return answer_of(*box, buttons);
}

void QtPlatform::error_box(const std::string& error_text)
{
    const OwnerRefocus owner;
    auto box = make_error_box(error_text, owner.window());
    box->exec();
}

std::optional<std::string> QtPlatform::open_file(const FileDialogRequest& request)
{
    const std::optional<FileChoice> choice = run_file_dialog(QFileDialog::AcceptOpen, request);
    return choice ? std::optional<std::string>(choice->name) : std::nullopt;
}

std::optional<std::string> QtPlatform::save_file(const FileDialogRequest& request)
{
    const std::optional<FileChoice> choice = save_file_of_type(request);
    return choice ? std::optional<std::string>(choice->name) : std::nullopt;
}

std::optional<FileChoice> QtPlatform::save_file_of_type(const FileDialogRequest& request)
{
    return run_file_dialog(QFileDialog::AcceptSave, request);
}

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

bool QtPlatform::work_progress(WorkStage stage, std::int64_t done, std::int64_t total)
{
    if (!work_dialog_) {
        // Modal for the whole program: while it shows, only "Abbrechen" (or Escape) acts,
        // and the windows keep repainting.
        work_dialog_ = std::make_unique<QProgressDialog>(QApplication::activeWindow());
        work_dialog_->setWindowTitle(ui_text(program_title));
        work_dialog_->setCancelButtonText(ui_text("Abbrechen"));
        work_dialog_->setWindowModality(Qt::ApplicationModal);
        work_dialog_->setAutoClose(false);
        work_dialog_->setAutoReset(false);
        work_dialog_->setMinimumDuration(400);
        work_dialog_->setRange(0, 1000);
        work_dialog_->setValue(0);
    }
    work_dialog_->setLabelText(ui_text(work_stage_text(stage)));
    const std::int64_t per_mille = total > 0 ? std::min<std::int64_t>(1000, done * 1000 / total) : 0;
    // A modal progress dialog handles the pending events when its value is set.
    work_dialog_->setValue(static_cast<int>(per_mille));
    return !work_dialog_->wasCanceled();
}

void QtPlatform::work_ended() { work_dialog_.reset(); }

void QtPlatform::set_busy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

void QtPlatform::set_clipboard_picture(const Picture& picture)
{
    if (const auto* bitmap = dynamic_cast<const BitmapPicture*>(&picture))
        QApplication::clipboard()->setImage(bitmap->image());
}

QString qt_name_filters(const std::string& filter)
{
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        QString description = parts[k].trimmed();
        const QString pattern = parts[k + 1].trimmed();
        // Qt takes the patterns, separated by blanks, from the parentheses at the end of
        // a filter; a description that shows them already keeps its text.
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        if (description.endsWith(shown))
            description = description.chopped(shown.size()).trimmed();
        filters.append(description + QStringLiteral(" (") + QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' '))
                       + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

std::string with_default_extension(const std::string& name, const std::string& extension)
{
    if (extension.empty() || name.empty())
        return name;
    const std::size_t slash = name.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (start >= name.size() || name.find('.', start) != std::string::npos)
        return name;
    return name + "." + extension;
}

void decimal_separator_from_system_locale() { set_decimal_separator(decimal_separator_from_environment()); }

QFont program_font()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    return font;
}

}  // namespace vordalix
