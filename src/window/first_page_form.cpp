// SPDX-License-Identifier: MIT
#include "window/first_page_form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "window/qt_platform.h"

namespace vordalix {

std::string FirstPageForm::text(Field field) const { return ss(field_edit(page_, field)->text()); }

void FirstPageForm::set_text(Field field, const std::string& text)
{
    // A text the program sets shows from its first character, as a field the user has
    // not entered yet does: a long value keeps its sign and first digits in sight.
    QLineEdit* edit = field_edit(page_, field);
    edit->setText(qs(text));
    edit->setCursorPosition(0);
}

bool FirstPageForm::checked(Box box) const { return box_widget(page_, box)->isChecked(); }

void FirstPageForm::set_checked(Box box, bool checked)
{
    QCheckBox* widget = box_widget(page_, box);
    const QSignalBlocker blocker(widget);
    widget->setChecked(checked);
}

Answer FirstPageForm::message(MessageKind kind, const std::string& text, Buttons buttons)
{
    return platform_.message(kind, text, buttons);
}

}  // namespace vordalix
