// SPDX-License-Identifier: MIT
#pragma once
// What the windows do to the user besides their own controls: modal message boxes,
// the error box for errors no handler catches, file dialogs, the hour-glass cursor and
// the clipboard. The window implements it on Qt (QtPlatform); the window tests use a
// scripted one, so no test has to get past a modal dialog.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "platform/message_texts.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "state/app_error.h"
#include "state/picture.h"

namespace vordalix {

struct FileDialogRequest {
    // "Beschreibung (*.ext)|*.ext", pairs separated by "|".
    std::string filter;
    // Appended (after a ".") when the user names a file without an extension; empty: none.
    std::string default_extension;
    // The name offered when the dialog opens (path and name, or empty).
    std::string proposed_name;
    // The filter the dialog opens with, counted from 0 in the order of filter.
    std::size_t selected_filter = 0;
};

// A file chosen in a save dialog and the filter it was chosen under, counted from 0 in
// the order of the request's filter.
struct FileChoice {
    std::string name;
    std::size_t filter = 0;
};

// message() shows a modal box of the kind's caption and icon (see Messages).
class Platform : public Messages {
public:
    // The box for an error that no handler caught: the text with a closing "."
    // (error_box_text), the program's title as caption, stop icon, "OK".
    virtual void error_box(const std::string& error_text) = 0;

    // The chosen file name, or nothing when the user cancels.
    virtual std::optional<std::string> open_file(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> save_file(const FileDialogRequest& request) = 0;
    // The save dialog where the filter chooses the kind of file as well. A platform
    // without a choice of filter reports the first.
    virtual std::optional<FileChoice> save_file_of_type(const FileDialogRequest& request)
    {
        std::optional<std::string> name = save_file(request);
        if (!name)
            return std::nullopt;
        return FileChoice{std::move(*name), 0};
    }

    // The hour-glass cursor for the whole program; calls nest.
    virtual void set_busy(bool busy) = 0;

    // Replaces the clipboard's content by the picture (the diagram's bitmap).
    virtual void set_clipboard_picture(const Picture& picture) = 0;

    // Long work (reading or rotating a long recording): a modal progress window with
    // "Abbrechen" that keeps the program responsive. False when the user cancelled.
    // The default shows nothing and goes on.
    virtual bool work_progress(WorkStage stage, std::int64_t done, std::int64_t total)
    {
        (void)stage, (void)done, (void)total;
        return true;
    }
    // The long work ended, however it ended: the progress window closes.
    virtual void work_ended() {}
};

// Shows the hour-glass while it lives, however the work ends.
class BusyCursor {
public:
    explicit BusyCursor(Platform& platform) : platform_(platform) { platform_.set_busy(true); }
    ~BusyCursor() { platform_.set_busy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Platform& platform_;
};

// The one boundary of every event handler: an error ends the handler and is shown in
// the error box; the program goes on with the state the handler had reached.
// Returns false when the handler ended with an error.
template <class Handler>
bool guarded(Platform& platform, Handler&& handler) noexcept
{
    try {
        try {
            handler();
            return true;
        } catch (const AppError& e) {
            platform.error_box(e.what());
        } catch (const std::bad_alloc&) {
            platform.error_box(message_text::out_of_memory());
        } catch (const std::exception& e) {
            platform.error_box(e.what());
        } catch (...) {
            platform.error_box(message_text::unknown_error());
        }
    } catch (...) {
        // Showing the error failed as well; an event handler must not let it escape.
    }
    return false;
}

}  // namespace vordalix
