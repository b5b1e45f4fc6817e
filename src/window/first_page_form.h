// SPDX-License-Identifier: MIT
#pragma once
// The parameter logic's view of the first page: the real fields and boxes, and the
// modal message box of the platform.
#include "window/first_page.h"
#include "platform/platform.h"
#include "parameters/parameter_form.h"

namespace vordalix {

class FirstPageForm : public ParameterForm {
public:
    FirstPageForm(const FirstPage& page, Platform& platform) : page_(page), platform_(platform) {}

    std::string text(Field field) const override;
    void set_text(Field field, const std::string& text) override;
    bool checked(Box box) const override;
    // Sets the box with its signals blocked: the parameter logic fires the click handler itself.
    void set_checked(Box box, bool checked) override;
    Answer message(MessageKind kind, const std::string& text, Buttons buttons = Buttons::ok) override;

private:
    const FirstPage& page_;
    Platform& platform_;
};

}  // namespace vordalix
