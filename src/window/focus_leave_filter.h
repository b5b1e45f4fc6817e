// SPDX-License-Identifier: MIT
#pragma once
// Runs a field's exit handler when the input focus moves from the field to another
// control of the same window: by the keyboard, a click into another control or the
// program. Opening a menu or activating another window does not leave the field.
#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace vordalix {

inline bool focus_leaves_field(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && reason != Qt::MenuBarFocusReason;
}

class FocusLeaveFilter : public QObject {
public:
    FocusLeaveFilter(std::function<void()> on_leave, QObject* parent) : QObject(parent), on_leave_(std::move(on_leave))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && focus_leaves_field(static_cast<QFocusEvent*>(event)->reason()))
            on_leave_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> on_leave_;
};

}  // namespace vordalix
