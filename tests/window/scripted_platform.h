// SPDX-License-Identifier: MIT
#pragma once
// A platform for the window tests: it records every box, answers from a script, and
// returns scripted file names, so no test waits for a modal dialog.
#include <QImage>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "diagram_qt/bitmap_surface.h"
#include "platform/platform.h"

namespace vordalix::test {

struct ShownMessage {
    MessageKind kind;
    std::string text;
    Buttons buttons;
};

class ScriptedPlatform : public Platform {
public:
    Answer message(MessageKind kind, const std::string& text, Buttons buttons = Buttons::ok) override
    {
        messages.push_back({kind, text, buttons});
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
    }

    void error_box(const std::string& error_text) override { errors.push_back(error_box_text(error_text)); }

    std::optional<std::string> open_file(const FileDialogRequest& request) override { return next_file(request); }

    std::optional<std::string> save_file(const FileDialogRequest& request) override { return next_file(request); }

    // The name from files, the filter from chosen_filters (the first when none is scripted).
    std::optional<FileChoice> save_file_of_type(const FileDialogRequest& request) override
    {
        std::optional<std::string> name = next_file(request);
        std::size_t filter = 0;
        if (!chosen_filters.empty()) {
            filter = chosen_filters.front();
            chosen_filters.pop_front();
        }
        if (!name)
            return std::nullopt;
        return FileChoice{std::move(*name), filter};
    }

    void set_busy(bool busy) override
    {
        busy_depth += busy ? 1 : -1;
        if (busy)
            ++busy_count;
    }

    void set_clipboard_picture(const Picture& picture) override
    {
        if (const auto* bitmap = dynamic_cast<const BitmapPicture*>(&picture))
            clipboard = bitmap->image();
    }

    bool work_progress(WorkStage stage, std::int64_t done, std::int64_t total) override
    {
        work_reports.push_back({stage, done, total, true});
        work_open = true;
        if (cancel_at_report && work_reports.size() == *cancel_at_report) {
            work_reports.back().went_on = false;
            return false;
        }
        return true;
    }
    void work_ended() override { work_open = false; }

    // The texts of all boxes shown so far, in order.
    std::vector<std::string> message_texts() const
    {
        std::vector<std::string> texts;
        for (const ShownMessage& m : messages)
            texts.push_back(m.text);
        return texts;
    }

    std::deque<Answer> answers;
    // The answers of the file dialogs; nothing = cancelled. An empty script cancels.
    std::deque<std::optional<std::string>> files;
    // The filters chosen in the dialogs that choose a kind of file, in order.
    std::deque<std::size_t> chosen_filters;

    std::vector<ShownMessage> messages;
    std::vector<std::string> errors;  // as the error box shows them
    std::vector<FileDialogRequest> file_requests;
    struct WorkReport {
        WorkStage stage;
        std::int64_t done, total;
        bool went_on;
    };
    std::vector<WorkReport> work_reports;
    // The report at which "Abbrechen" is pressed (counted from 1); nothing: never.
    std::optional<std::size_t> cancel_at_report;
    bool work_open = false;
    int busy_depth = 0;
    int busy_count = 0;
    QImage clipboard;

private:
    std::optional<std::string> next_file(const FileDialogRequest& request)
    {
        file_requests.push_back(request);
        if (files.empty())
            return std::nullopt;
        std::optional<std::string> name = files.front();
        files.pop_front();
        return name;
    }
};

}  // namespace vordalix::test
