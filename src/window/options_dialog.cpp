// SPDX-License-Identifier: MIT
#include "window/options_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/accessible_text.h"
#include "window/qt_platform.h"

namespace vordalix {

namespace {

// Builds a dialog of three tick boxes and a button, and answers queries straight from the boxes,
// so a tick takes effect at the next query without confirmation. The first two boxes exclude each
// other through their toggle handlers, yet both can be unticked. Hiding the dialog keeps the ticks
// for as long as the object lives.
QCheckBox* make_box(const char* name, const char* caption, const char* hint, bool ticked, QWidget* parent)
{
    auto* box = new QCheckBox(ui_text(caption), parent);
    box->setObjectName(u8(name));
    set_hint(box, ui_text(hint));
    box->setChecked(ticked);
    return box;
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    setObjectName(u8("Form3"));
    setWindowTitle(ui_text("Optionen"));

    auto* format = new QGroupBox(ui_text("Auswerteformat"), this);
    // The starting ticks are set before the signals are connected, so no handler corrects them: at
    // most one of this pair may start ticked.
    CheckBox1 = make_box("CheckBox1", gettext_noop("Absolute Dichteergebnisse"),
                         gettext_noop("tatsächliche Dichtewerte"), true, format);
    CheckBox2 = make_box("CheckBox2", gettext_noop("Nomierte Dichteergebnisse"), gettext_noop("Dichtewerte in Prozent"),
                         false, format);
    auto* format_layout = new QVBoxLayout(format);
    format_layout->addWidget(CheckBox1);
    format_layout->addWidget(CheckBox2);

    auto* copy = new QGroupBox(ui_text("Kopieroption"), this);
    CheckBox6 = make_box("CheckBox6", gettext_noop("Grafik in Datei speichern"),
                         gettext_noop("beim Kopieren wird ein Windows Metafile erzeugt"), false, copy);
    auto* copy_layout = new QVBoxLayout(copy);
    copy_layout->addWidget(CheckBox6);

    Button1 = new QPushButton(u8("OK"), this);
    Button1->setObjectName(u8("Button1"));
    Button1->setFixedSize(75, 25);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(format);
    layout->addWidget(copy);
    layout->addLayout(buttons);

    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox6);
    setTabOrder(CheckBox6, Button1);

    // The click event of a box fires on every change of its state, also one made here.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Needs the finished layout, since the height comes from its size hint; the width is at least
    // 260.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

// CheckBox2 is not consulted: with both boxes unticked the answer is false, the same as for
// percentages.
bool TForm3::absolute() const { return CheckBox1->isChecked(); }

bool TForm3::picture_in_file() const { return CheckBox6->isChecked(); }

void TForm3::CheckBox1Click()
{
    if (CheckBox1->isChecked())
        CheckBox2->setChecked(false);
}

// Ticking CheckBox2 while CheckBox1 is ticked unticks CheckBox1, whose own handler then runs,
// finds it unticked and changes nothing, so the calls end there.
void TForm3::CheckBox2Click()
{
    if (CheckBox2->isChecked())
        CheckBox1->setChecked(false);
}

void TForm3::Button1Click() { hide(); }

}  // namespace vordalix
