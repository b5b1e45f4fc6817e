// SPDX-License-Identifier: MIT
#pragma once
// The first page held in memory, for the command line and the tests: field texts
// and box states as a freshly started program has them, and every message recorded.
#include <array>
#include <string>
#include <vector>

#include "parameters/parameter_form.h"

namespace vordalix {

struct RecordedMessage {
    MessageKind kind;
    std::string text;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

class MemoryParameterForm : public ParameterForm {
public:
    // Fields empty; CheckBox1, CheckBox2 and CheckBox11 ticked, the others not.
    MemoryParameterForm();

    std::string text(Field field) const override;
    void set_text(Field field, const std::string& text) override;
    bool checked(Box box) const override;
    void set_checked(Box box, bool checked) override;
    Answer message(MessageKind kind, const std::string& text, Buttons buttons = Buttons::ok) override;

    // Every message shown, in order.
    std::vector<RecordedMessage> messages;

private:
    std::array<std::string, 11> texts_;
    std::array<bool, 6> boxes_;
};

}  // namespace vordalix
