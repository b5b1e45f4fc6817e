// SPDX-License-Identifier: MIT
#pragma once
// Enter (or Return) on a focused push button presses it, in every window of the program:
// the main window, the dialogs and the message boxes, as Space and a click do. The
// keypad's Enter counts as Return: it carries the keypad modifier, which is ignored.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>

namespace vordalix {

class EnterPressesButton : public QObject {
public:
    explicit EnterPressesButton(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            auto* button = qobject_cast<QPushButton*>(watched);
            if (button != nullptr && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && button->isEnabled()
                && button->hasFocus()) {
                button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace vordalix
