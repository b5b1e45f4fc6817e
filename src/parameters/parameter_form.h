// SPDX-License-Identifier: MIT
#pragma once
// What the parameter logic needs of the first page of the main window: the texts of
// the eleven fields, the six boxes and the modal message box. The window implements
// it with real controls; tests implement it with a scripted fake.
#include <string>

#include "platform/messages.h"

namespace vordalix {

// The eleven parameter fields, in the keyboard order of the page.
enum class Field { ComboBox2, ComboBox1, Edit9, edit1, edit2, edit3, Edit4, Edit5, Edit6, Edit7, Edit8 };

// The six boxes of the first page.
enum class Box { CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox11, CheckBox12 };

// message() (from Messages) shows the page's modal message boxes.
class ParameterForm : public Messages {
public:
    virtual ~ParameterForm() = default;

    virtual std::string text(Field field) const = 0;
    virtual void set_text(Field field, const std::string& text) = 0;

    virtual bool checked(Box box) const = 0;
    // Changes the ticked state only. The parameter logic fires the box's click
    // handler itself when it changes a box (set_box), so an implementation must
    // not call the handler from here (a Qt window blocks its signals meanwhile).
    virtual void set_checked(Box box, bool checked) = 0;
};

}  // namespace vordalix
