// SPDX-License-Identifier: MIT
#pragma once
// What the parameter tests share: a fresh state and an in-memory first page that
// records every message, under the German decimal comma unless a test says otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "parameters/field_exit_handlers.h"
#include "parameters/memory_parameter_form.h"
#include "state/evaluation_state.h"
#include "state/number_text.h"

namespace vordalix {
inline void PrintTo(const RecordedMessage& m, std::ostream* os) { *os << message_caption(m.kind) << ": " << m.text; }
}  // namespace vordalix

namespace vordalix::test {

// Records the program's changes of the boxes, so that the order of the clicks shows.
class RecordingForm : public MemoryParameterForm {
public:
    void set_checked(Box box, bool value) override
    {
        box_changes.push_back({box, value});
        MemoryParameterForm::set_checked(box, value);
    }
    struct BoxChange {
        Box box;
        bool checked;
        friend bool operator==(const BoxChange&, const BoxChange&) = default;
    };
    std::vector<BoxChange> box_changes;
};

class ParameterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_separator_ = decimal_separator();
        set_decimal_separator(separator());
    }
    void TearDown() override { set_decimal_separator(saved_separator_); }
    virtual char separator() const { return ','; }

    // Types the text into the field and moves the focus away from it.
    void leave(Field field, const std::string& text)
    {
        form.set_text(field, text);
        leave_field(*s, form, field);
    }

    // The error text of a handler that must raise.
    std::string error_of(Field field, const std::string& text)
    {
        try {
            leave(field, text);
        } catch (const std::exception& e) {
            return e.what();
        }
        ADD_FAILURE() << "no error for '" << text << "'";
        return {};
    }

    // Every field typed and left with a value the rules accept.
    void fill_all_fields()
    {
        leave(Field::ComboBox2, "100");
        leave(Field::ComboBox1, "100");
        leave(Field::Edit9, "0,5");
        leave(Field::edit1, "-500");
        leave(Field::edit3, "10");
        leave(Field::Edit4, "4");
        leave(Field::Edit5, "40");
        leave(Field::Edit6, "20");
        leave(Field::Edit7, "100");
        leave(Field::Edit8, "0,1");
    }

    std::unique_ptr<EvaluationState> s = make_evaluation_state();
    RecordingForm form;

private:
    char saved_separator_ = ',';
};

inline RecordedMessage warning(const std::string& text) { return {MessageKind::warning, text}; }
inline RecordedMessage error(const std::string& text) { return {MessageKind::error, text}; }

}  // namespace vordalix::test
