// SPDX-License-Identifier: MIT
#pragma once
// The platform of the program on Qt Widgets: QMessageBox, non-native QFileDialog,
// the application's override cursor and the system clipboard.
#include <QString>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "state/translation.h"

class QFont;
class QMessageBox;
class QProgressDialog;
class QWidget;

namespace vordalix {

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;
    Answer message(MessageKind kind, const std::string& text, Buttons buttons = Buttons::ok) override;
    void error_box(const std::string& error_text) override;
    std::optional<std::string> open_file(const FileDialogRequest& request) override;
    std::optional<std::string> save_file(const FileDialogRequest& request) override;
    std::optional<FileChoice> save_file_of_type(const FileDialogRequest& request) override;
    void set_busy(bool busy) override;
    void set_clipboard_picture(const Picture& picture) override;
    bool work_progress(WorkStage stage, std::int64_t done, std::int64_t total) override;
    void work_ended() override;

private:
    std::unique_ptr<QProgressDialog> work_dialog_;
};

// The boxes as QtPlatform shows them, built without showing them (the tests look at them).
std::unique_ptr<QMessageBox> make_message_box(MessageKind kind, const QString& text, Buttons buttons, QWidget* parent);
std::unique_ptr<QMessageBox> make_error_box(const std::string& error_text, QWidget* parent);
// The answer of a box from make_message_box after it was closed.
Answer answer_of(const QMessageBox& box, Buttons buttons);

// "Beschreibung (*.ext)|*.ext|..." as Qt's name filters "Beschreibung (*.ext);;...".
QString qt_name_filters(const std::string& filter);
// The chosen name with ".ext" appended when its file name has no extension.
std::string with_default_extension(const std::string& name, const std::string& extension);

// Text between the program's std::string (UTF-8) and Qt.
inline QString qs(const std::string& text) { return QString::fromStdString(text); }
// A literal of the program's own (UTF-8) as a QString.
inline QString u8(const char* text) { return QString::fromUtf8(text); }
// A German text of the window in the messages' language (state/translation.h).
inline QString ui_text(const char* german) { return QString::fromUtf8(translated(german)); }
inline std::string ss(const QString& text) { return text.toStdString(); }

// Sets number text's decimal separator from the environment's numeric setting by the
// rule vordalix-cli uses too (at start and whenever Qt reports a locale change).
void decimal_separator_from_system_locale();

// The face and size of every window: 8 points of a sans-serif face metric-compatible
// with the one the layout was made for.
QFont program_font();

}  // namespace vordalix
