// SPDX-License-Identifier: MIT
#pragma once
// The message boxes the program shows: their kinds with captions, button sets and
// answers, and the error box's text. Every layer that tells the user something uses these.
#include <string>

namespace vordalix {

// The four kinds of message box: captions "Fehler", "Warnung", "Information", "Bestätigen".
enum class MessageKind { error, warning, information, confirmation };

// The caption of a kind's box.
const char* message_caption(MessageKind kind);

// The button sets of a message box, shown in the order "&Ja", "&Nein", "OK", "Abbrechen".
enum class Buttons { ok, yes_no_cancel };

enum class Answer { yes, no, ok, cancel };

// Where the program's message boxes go: the window's platform, or a recorder on the
// command line and in tests. The one interface of the field checks, the run, the diagram
// page and the export. A box closed without a button answers like its Escape button
// ("OK" or "Abbrechen"). Every override repeats the default of the buttons.
class Messages {
public:
    virtual ~Messages() = default;
    virtual Answer message(MessageKind kind, const std::string& text, Buttons buttons = Buttons::ok) = 0;
};

// The program's title, caption of the error box.
inline constexpr const char* program_title = "Vordalix";

// The error's text as the error box shows it: a "." is added unless the text is empty
// or already ends a sentence with ".", "!" or "?". A closing bracket ends no sentence:
// "Lesen nach Dateiende (EOF)" gets its "." as well.
inline std::string error_box_text(const std::string& text)
{
    if (text.empty() || text.back() == '.' || text.back() == '!' || text.back() == '?')
        return text;
    return text + ".";
}

}  // namespace vordalix
