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

// Builds the options dialog and keeps its two format boxes from being ticked together. The
// constructor gives the boxes their start state before it connects their signals, so the handlers
// run only for later changes. Each handler unticks the other box, and the two query methods read
// the boxes directly, so a change counts as soon as it is made, without waiting for "OK".
QCheckBox* make_box(const char* name, const char* caption, const char* hint, bool ticked, QWidget* parent)
{
    auto* box = new QCheckBox(u8(caption), parent);
    box->setObjectName(u8(name));
    set_hint(box, u8(hint));
    box->setChecked(ticked);
    return box;
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    setObjectName(u8("Form3"));
    setWindowTitle(u8("Optionen"));

    auto* format = new QGroupBox(u8("Auswerteformat"), this);
    CheckBox1 = make_box("CheckBox1", "Absolute Dichteergebnisse", "tatsächliche Dichtewerte", true, format);
    CheckBox2 = make_box("CheckBox2", "Nomierte Dichteergebnisse", "Dichtewerte in Prozent", false, format);
    auto* format_layout = new QVBoxLayout(format);
    format_layout->addWidget(CheckBox1);
    format_layout->addWidget(CheckBox2);

    auto* copy = new QGroupBox(u8("Kopieroption"), this);
    CheckBox6 = make_box("CheckBox6", "Grafik in Datei speichern", "beim Kopieren wird ein Windows Metafile erzeugt",
                         false, copy);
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
    // The width is at least 260; the 0 leaves the height to the layout's hint.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

bool TForm3::absolute() const { return CheckBox1->isChecked(); }

bool TForm3::picture_in_file() const { return CheckBox6->isChecked(); }

// Clearing a ticked CheckBox2 fires CheckBox2Click in turn; that finds its box unticked and does
// nothing, so the calls end there. Unticking this box sets no other, so both can be off, and
// absolute() is then false just as with CheckBox2 ticked.
void TForm3::CheckBox1Click()
{
    if (CheckBox1->isChecked())
        CheckBox2->setChecked(false);
}

void TForm3::CheckBox2Click()
{
    if (CheckBox2->isChecked())
        CheckBox1->setChecked(false);
}

// Hiding keeps the dialog and its ticks, which are the only store of the options.
void TForm3::Button1Click() { hide(); }

}  // namespace vordalix
