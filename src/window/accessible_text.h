// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader says of a control: its name is the text of the label beside it
// (without the "&" of an access key), its description is the control's hint. The hint
// is set here for both the tooltip and the description, so the two never differ.
#include <QString>
#include <QWidget>

namespace vordalix {

inline void set_hint(QWidget* control, const QString& hint)
{
    control->setToolTip(hint);
    control->setAccessibleDescription(hint);
}

inline void set_accessible_name(QWidget* control, QString label)
{
    label.remove(QLatin1Char('&'));
    control->setAccessibleName(label);
}

}  // namespace vordalix
