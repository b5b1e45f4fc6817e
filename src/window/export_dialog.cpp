// SPDX-License-Identifier: MIT
#include "window/export_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "export/output_kinds.h"
#include "window/progress_step.h"
#include "window/options_dialog.h"
#include "window/accessible_text.h"
#include "state/app_error.h"
#include "window/qt_platform.h"
#include "state/named_file_errors.h"

namespace vordalix {

namespace {

// Lets the user pick one of three text layouts and writes the current density matrix in it. The
// constructor builds and wires the controls, and the box handlers keep at most one layout ticked.
// OK reads the ticks and the options dialog at the moment of the click, picks one of six thin
// writers, and each of these hands a layout and a matrix to save(). The evaluation state, the
// platform and the options dialog are held by reference, so they must outlive this dialog.
QCheckBox* make_box(const char* name, const char* caption, const char* hint, QWidget* parent)
{
    auto* box = new QCheckBox(ui_text(caption), parent);
    box->setObjectName(u8(name));
    set_hint(box, ui_text(hint));
    return box;
}

// Holds two borrowed pointers and frees neither, so the texts behind them must outlive it.
struct SaveDialog {
    const char* filter;
    const char* default_extension;
};

// SaveDialog1, SaveDialog3 and SaveDialog4 of the three layouts.
SaveDialog save_dialog_of(ExportLayout layout)
{
    // Goes from layout to output kind to table entry, so filter and extension come from the same
    // entry that the kind selects. The filter is translated on each call.
    const OutputKindInfo& info = output_kind_info(output_kind_of(layout));
    return {translated(info.dialog_filter), info.default_extension};
}

}  // namespace

TForm2::TForm2(EvaluationState& s, Platform& platform, const TForm3& options, QWidget* parent)
    : QDialog(parent), s_(s), platform_(platform), options_(options)
{
    setObjectName(u8("Form2"));
    setWindowTitle(ui_text("Exportieren"));

    auto* group = new QGroupBox(ui_text("Dateiformat"), this);
    group->setObjectName(u8("GroupBox1"));
    // gettext_noop only marks the text for extraction; make_box does the translation through
    // ui_text.
    CheckBox1 = make_box("CheckBox1", gettext_noop("Wertepaare durch Leerzeichen getrennt (*.mlg)"),
                         gettext_noop("Zum zeilenweise Einlesen in Excel"), group);
    CheckBox3 = make_box("CheckBox3", gettext_noop("Matrix mit Achsenbeschriftung (*.mmm)"),
                         gettext_noop("Zum Einlesen mit Achsenbeschriftung in Excel"), group);
    CheckBox4 = make_box("CheckBox4", gettext_noop("Matrix ohne Achsenbeschriftung (*.mmo)"),
                         gettext_noop("zum Einlesen in MathCad oder Mathematica"), group);
    // Ticked before the signals are connected below, so no handler runs; the other two boxes start
    // unticked anyway.
    CheckBox1->setChecked(true);
    auto* group_layout = new QVBoxLayout(group);
    group_layout->addWidget(CheckBox1);
    group_layout->addWidget(CheckBox3);
    group_layout->addWidget(CheckBox4);

    Button1 = new QPushButton(u8("OK"), this);
    Button1->setObjectName(u8("Button1"));
    Button1->setFixedSize(75, 25);
    Button2 = new QPushButton(ui_text("Abbrechen"), this);
    Button2->setObjectName(u8("Button2"));
    Button2->setFixedSize(75, 25);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u8("ProgressBar1"));
    set_accessible_name(ProgressBar1, ui_text(export_progress_name));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(16);
    // Hidden, it keeps its place, so the dialog does not change its size when it shows.
    QSizePolicy keep_place = ProgressBar1->sizePolicy();
    keep_place.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keep_place);
    ProgressBar1->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar1);

    // Each call links one pair, so the pairs must follow each other as a chain: the second widget
    // of one call is the first of the next.
    setTabOrder(CheckBox1, CheckBox3);
    setTabOrder(CheckBox3, CheckBox4);
    setTabOrder(CheckBox4, Button1);
    setTabOrder(Button1, Button2);

    // The click event of a box fires on every change of its state, also one made here.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4Click(); });
    // save() can throw, and an exception must not travel through Qt's signal delivery, so this
    // handler runs inside guarded().
    connect(Button1, &QPushButton::clicked, this, [this] { guarded(platform_, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Must come last, as the hint counts the finished layout, including the place kept for the
    // hidden bar. The width is at least 300: a hint of 260 x 180 gives 300 x 180, one of 340 x 180
    // stays as it is.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

// Clearing another box fires that box's own handler, which finds it unticked and does nothing, so
// the calls end there. Unticking the box by hand clears nothing else and can leave no layout
// ticked at all.
void TForm2::CheckBox1Click()
{
    if (CheckBox1->isChecked()) {
        CheckBox3->setChecked(false);
        CheckBox4->setChecked(false);
    }
}

void TForm2::CheckBox3Click()
{
    if (CheckBox3->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox4->setChecked(false);
    }
}

void TForm2::CheckBox4Click()
{
    if (CheckBox4->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox3->setChecked(false);
    }
}

// With no box ticked nothing is written and the dialog stays open. The three tests are
// independent, so it is the box handlers that ensure only one writer runs per click.
void TForm2::Button1Click()
{
    const bool absolute = options_.absolute();
    if (CheckBox1->isChecked())
        absolute ? datei_speichern_mit_leerzeichen() : datei_speichern_mit_leerzeichen_normiert();
    if (CheckBox3->isChecked())
        absolute ? datei_speichern_mit_legende() : datei_speichern_mit_legende_normiert();
    if (CheckBox4->isChecked())
        absolute ? datei_speichern_ohne_legende() : datei_speichern_ohne_legende_normiert();
}

// Only hides the dialog; the ticks stay as they are.
void TForm2::Button2Click() { hide(); }

// The six writers differ only in the layout and in which of the two matrices of the state they
// pass on.
void TForm2::datei_speichern_mit_leerzeichen() { save(ExportLayout::value_triples, s_.dichte_matrix); }

void TForm2::datei_speichern_mit_leerzeichen_normiert()
{
    save(ExportLayout::value_triples, s_.dichte_matrix_normiert);
}

void TForm2::datei_speichern_mit_legende() { save(ExportLayout::with_legend, s_.dichte_matrix); }

void TForm2::datei_speichern_mit_legende_normiert() { save(ExportLayout::with_legend, s_.dichte_matrix_normiert); }

void TForm2::datei_speichern_ohne_legende() { save(ExportLayout::without_legend, s_.dichte_matrix); }

void TForm2::datei_speichern_ohne_legende_normiert() { save(ExportLayout::without_legend, s_.dichte_matrix_normiert); }

void TForm2::save(ExportLayout layout, const DensityMatrix& matrix)
{
    // Read once, so the size that was checked is also the one used for the progress total and the
    // export.
    const Integer n = s_.matrix_groesse;
    // Asked before the file name: a size the matrices cannot hold is never written.
    if (!fits_matrices(n))
        throw AppError(message_text::too_many_classes());

    const SaveDialog dialog = save_dialog_of(layout);
    // The proposal carries its extension: a stem with a dot of its own ("probe.v2",
    // ".hidden") would otherwise be taken as a complete name and get none.
    const std::string proposal = s_.datei_stamm.empty() ? std::string()
                                                        : output_file_name(s_.datei_stamm, output_kind_of(layout));
    const std::optional<std::string> name = platform_.save_file({dialog.filter, dialog.default_extension, proposal});
    if (name) {
        BarProgress progress(ProgressBar1);
        // The total is at least 1, even for a matrix size of 0.
        progress.start(std::max<Integer>(n, 1));
        // A failure raises here: the bar stays visible, the dialog stays open and an
        // existing file keeps its old content.
        naming_file_errors(*name, [&] { write_export(*name, layout, matrix, n, &progress); });
        // Reached only when write_export has returned without throwing. The test is needed because
        // calling an empty std::function throws.
        if (on_saved_)
            on_saved_(output_kind_of(layout), *name);
    }
    // Also reached when the file dialog gave no name: nothing is written then, but this dialog
    // closes all the same.
    ProgressBar1->setVisible(false);
    hide();
}

}  // namespace vordalix
