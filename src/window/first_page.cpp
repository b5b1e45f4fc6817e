// SPDX-License-Identifier: MIT
#include "window/first_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>
#include <algorithm>
#include "parameters/box_clicks.h"
#include "parameters/field_exit_handlers.h"
#include "window/accessible_controls.h"
#include "window/accessible_text.h"
#include "window/first_page_form.h"
#include "window/focus_leave_filter.h"
#include "window/qt_platform.h"

namespace vordalix {

namespace {

// Builds the parameter page and links its controls to the parameter logic. The constructor creates
// the controls without a parent, places them in group grids, chains the tab order, then creates
// the form adapter and connects the handlers. From then on, leaving a field or toggling a box
// calls the parameter logic with the state and that adapter. The adapter finds its widgets through
// field_edit and box_widget, which map the logic's field and box ids to the controls. This list
// and the next one decide which ids get a handler.
constexpr Field all_fields[] = {Field::ComboBox2, Field::ComboBox1, Field::Edit9, Field::edit1,
                                Field::edit2,     Field::edit3,     Field::Edit4, Field::Edit5,
                                Field::Edit6,     Field::Edit7,     Field::Edit8};
// A box left out here would still show and toggle, but its change would never reach box_clicked.
constexpr Box all_boxes[] = {Box::CheckBox1, Box::CheckBox2,  Box::CheckBox3,
                             Box::CheckBox4, Box::CheckBox11, Box::CheckBox12};

// The box has no parent yet; the layout it is added to in lay_out gives it one. An empty hint
// means that none is set.
QCheckBox* make_box(const char* name, const char* caption, const char* hint, bool ticked)
{
    auto* box = new QCheckBox(ui_text(caption));
    box->setObjectName(u8(name));
    set_accessible_name(box, ui_text(caption));
    if (*hint != '\0')
        set_hint(box, ui_text(hint));
    box->setChecked(ticked);
    return box;
}

QLineEdit* make_edit(const char* name, const char* hint)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(u8(name));
    set_hint(edit, ui_text(hint));
    edit->setFixedWidth(89);
    return edit;
}

// The order of the steps matters. lineEdit() is null until the box is editable, and adding items
// to an empty list selects the first one, so the index and the text are cleared afterwards. The
// field therefore starts empty instead of showing "2".
QComboBox* make_gain_box(const char* name, const char* hint)
{
    auto* box = new QComboBox;
    box->setObjectName(u8(name));
    box->setEditable(true);
    // A typed text stays a text of the field; it never becomes a new item.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems({u8("2"), u8("5"), u8("10"), u8("20"), u8("50"), u8("100"), u8("200"), u8("500"), u8("1000")});
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    set_hint(box, ui_text(hint));
    set_hint(box->lineEdit(), ui_text(hint));
    box->setFixedWidth(89);
    return box;
}

QPlainTextEdit* make_memo(const char* name, const char* hint)
{
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(u8(name));
    set_hint(memo, ui_text(hint));
    // Must come before the interaction flags are set, because setReadOnly replaces those flags
    // with its own.
    memo->setReadOnly(true);
    // Read-only, yet with the text cursor shown while the field has the focus, so that
    // Tab visibly stops here as in the other fields.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One line high like the edit fields beside it, its text centred in that line.
    const int height = QLineEdit().sizeHint().height();
    // What the frame and one line of text leave over is split above and below. With a height of
    // 24, a frame of 1 and a font height of 16, free is 6 and the margin 3. If free is 1, 0 or
    // negative, the margin is still 1.
    const int free = height - 2 * memo->frameWidth() - memo->fontMetrics().height();
    memo->document()->setDocumentMargin(std::max(1, free / 2));
    memo->setFixedSize(89, height);
    return memo;
}

// One row of a group: label, field, unit label. The label's text is the field's name
// for a screen reader (for a gain list also that of the line edit inside it).
void add_row(QGridLayout* grid, int row, const char* label, QWidget* field, const char* unit)
{
    auto* caption = new QLabel(ui_text(label));
    caption->setBuddy(field);
    set_accessible_name(field, ui_text(label));
    // The cast gives null for any field that is not a list, so plain edits and memos skip this
    // step.
    if (auto* list = qobject_cast<QComboBox*>(field))
        set_accessible_name(list->lineEdit(), ui_text(label));
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (*unit != '\0')
        grid->addWidget(new QLabel(u8(unit)), row, 2);
}

// The rows of a group share its height evenly, as on a form laid out by hand.
void spread_rows(QGridLayout* grid)
{
    // Counts the rows present at the time of the call, so it has to run after the last row of the
    // group was added.
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowStretch(row, 1);
}

// Hands the new grid back through the reference and overwrites the pointer the caller held. The
// group owns the grid.
QGroupBox* make_group(const char* caption, QGridLayout*& grid)
{
    auto* group = new QGroupBox(ui_text(caption));
    grid = new QGridLayout(group);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Only the label column takes spare width, which keeps the fields of a group in line at its
    // right side.
    grid->setColumnStretch(0, 1);
    // The unit column keeps its width even in a group whose rows have no unit.
    grid->setColumnMinimumWidth(2, 32);
    return group;
}

}  // namespace

// The steps depend on each other: lay_out needs the created controls, the tab order needs them in
// one common window, which the layouts bring about, and the handlers use form_, so it is created
// before they are connected.
FirstPage::FirstPage(EvaluationState& state, Platform& platform, QWidget* parent)
    : QWidget(parent), state_(state), platform_(platform)
{
    setObjectName(u8("Datei_oeffnen"));
    install_accessible_controls();
    create_fields();
    create_button_and_progress_bar();
    lay_out();
    set_keyboard_order();
    form_ = std::make_unique<FirstPageForm>(*this, platform_);
    connect_handlers();
}

// Start states are set here, before connect_handlers, so ticking a box does not run its handler.
void FirstPage::create_fields()
{
    CheckBox1 = make_box("CheckBox1", gettext_noop("Kanal 1 Fx"),
                         gettext_noop("Kanal 1 mit Kraft in X-Richtung vorhanden"), true);
    CheckBox2 = make_box("CheckBox2", gettext_noop("Kanal 2 Fy"),
                         gettext_noop("Kanal 2 mit Kraft in Y-Richtung vorhanden"), true);
    CheckBox3 = make_box("CheckBox3", gettext_noop("Kanal 3 Fz"),
                         gettext_noop("Kanal 3 mit Kraft in Z-Richtung vorhanden"), false);
    CheckBox4 = make_box("CheckBox4", gettext_noop("Kanal 4 My"),
                         gettext_noop("Kanal 4 mit Moment um Y-Achse vorhanden"), false);
    // The numbers run crosswise: ComboBox2 holds the gain of channel 1 and ComboBox1 that of
    // channel 2. The row labels in lay_out follow the same pairing.
    ComboBox2 = make_gain_box("ComboBox2", gettext_noop("Einstellung des Ladungsvertärkers für Kanal 1"));
    ComboBox1 = make_gain_box("ComboBox1", gettext_noop("Einstellung des Ladungsverstärkers für Kanal 2"));
    Edit9 = make_edit("Edit9", gettext_noop("Größe des Meßbereichs in Sekunden"));
    edit1 = make_edit("edit1", gettext_noop("untere Auswertungsgrenze in Newton"));
    edit2 = make_edit("edit2", gettext_noop("obere Auswertungsgrenze in Newton"));
    edit3 = make_edit("edit3", gettext_noop("Größe des Auswertungsintervalls in Newton"));
    Edit4 = make_edit("Edit4", gettext_noop("Anzahl der Fräserschneiden"));
    Edit5 = make_edit("Edit5", gettext_noop("Durchmesser der gefrästen Bohrung in Millimeter"));
    Edit6 = make_edit("Edit6", gettext_noop("Durchmesser des Fräsers in Millimeter"));
    Edit7 = make_edit("Edit7", gettext_noop("Schnittgeschwindigkeit in Meter pro Minute"));
    Edit8 = make_edit("Edit8", gettext_noop("Zahnvorschub in Millimeter"));
    CheckBox11 = make_box("CheckBox11", gettext_noop("Fräsen im Gegenlauf"), "", true);
    CheckBox12 = make_box("CheckBox12", gettext_noop("Fräsen im Gleichlauf"), "", false);
    Memo1 = make_memo("Memo1", gettext_noop("Anzahl der in der Einlesedatei enthaltenen Datenpunkte pro Kanal"));
    Memo2 = make_memo("Memo2", memo2_hint);
    Memo3 = make_memo("Memo3", gettext_noop("Auswertungsgrad in Prozent"));
}

void FirstPage::create_button_and_progress_bar()
{
    Button1 = new QPushButton(u8("OK"));
    Button1->setObjectName(u8("Button1"));
    Button1->setFixedSize(75, 25);
    Button1->setAutoDefault(false);
    // A click moves the focus to the button, so the field edited last is checked first.
    Button1->setFocusPolicy(Qt::StrongFocus);

    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(u8("ProgressBar1"));
    set_accessible_name(ProgressBar1, ui_text(progress_bar_name));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedSize(240, 16);
    // Hidden explicitly, so it stays hidden when the page itself is shown; Qt then shows only
    // those children that were not hidden on purpose.
    ProgressBar1->setVisible(false);
}

// One grid pointer serves all four groups in turn. Each make_group call points it at a new grid,
// so all rows of a group, and its spread_rows call, must come before the next make_group.
void FirstPage::lay_out()
{
    QGridLayout* grid = nullptr;
    QGroupBox* reading_group = make_group(gettext_noop("Einlese Parameter"), grid);
    auto* channels = new QGridLayout;
    channels->setHorizontalSpacing(8);
    channels->addWidget(CheckBox1, 0, 0);
    channels->addWidget(CheckBox2, 0, 1);
    channels->addWidget(CheckBox3, 1, 0);
    channels->addWidget(CheckBox4, 1, 1);
    // The channel boxes have a grid of their own that spans all three columns, so their widths do
    // not set the width of the label column below.
    grid->addLayout(channels, 0, 0, 1, 3);
    add_row(grid, 1, gettext_noop("Verstärkungsfaktor Fx"), ComboBox2, "");
    add_row(grid, 2, gettext_noop("Verstärkungsfaktor Fy"), ComboBox1, "");
    add_row(grid, 3, gettext_noop("Meßdauer"), Edit9, "s");
    spread_rows(grid);

    QGroupBox* range_group = make_group(gettext_noop("Auslese Parameter"), grid);
    add_row(grid, 0, gettext_noop("Vordalix von"), edit1, "N");
    add_row(grid, 1, gettext_noop("Vordalix bis"), edit2, "N");
    add_row(grid, 2, gettext_noop("Schrittweite"), edit3, "N");
    spread_rows(grid);

    QGroupBox* cut = make_group(gettext_noop("Schnittdaten"), grid);
    add_row(grid, 0, gettext_noop("Zähnezahl j"), Edit4, "");
    add_row(grid, 1, gettext_noop("Bohrungsdurchmesser dB"), Edit5, "mm");
    add_row(grid, 2, gettext_noop("Fräserdurchmesser dF"), Edit6, "mm");
    add_row(grid, 3, gettext_noop("Schnittgeschwindigkeit vc"), Edit7, "m/min");
    add_row(grid, 4, gettext_noop("Vorschub pro Zahn fz"), Edit8, "mm");
    grid->addWidget(CheckBox11, 5, 0, 1, 3);
    grid->addWidget(CheckBox12, 6, 0, 1, 3);
    spread_rows(grid);

    QGroupBox* output = make_group(gettext_noop("Ausgabe Kontrolle"), grid);
    add_row(grid, 0, gettext_noop("Anzahl Punkte pro Kanal"), Memo1, "");
    add_row(grid, 1, gettext_noop("Anzahl Meßpunkte pro Kanal"), Memo2, "");
    add_row(grid, 2, gettext_noop("Auswertungsgrad"), Memo3, "%");
    spread_rows(grid);

    auto* page_grid = new QGridLayout(this);
    page_grid->setContentsMargins(8, 8, 8, 8);
    page_grid->setHorizontalSpacing(8);
    page_grid->setVerticalSpacing(8);
    page_grid->addWidget(reading_group, 0, 0);
    page_grid->addWidget(range_group, 1, 0);
    page_grid->addWidget(cut, 0, 1);
    page_grid->addWidget(output, 1, 1);
    page_grid->setColumnStretch(0, 1);
    page_grid->setColumnStretch(1, 1);
    // The upper and lower groups share the height 3 to 2 as far as their minimum sizes allow, so
    // 500 pixels give about 300 and 200. The bottom row has no stretch and keeps its own height.
    page_grid->setRowStretch(0, 3);
    page_grid->setRowStretch(1, 2);

    auto* bottom = new QGridLayout;
    // Bar and button share one cell, so the bar is centred on the full width whatever the button
    // takes. With 240 pixels for the bar and 75 for the button they stay apart from a width of 390
    // on: the bar then ends at 315, where the button begins.
    bottom->addWidget(ProgressBar1, 0, 0, Qt::AlignCenter);
    bottom->addWidget(Button1, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Equals the height of the button, so showing or hiding the bar does not move the groups.
    bottom->setRowMinimumHeight(0, 25);
    page_grid->addLayout(bottom, 2, 0, 1, 2);
}

void FirstPage::set_keyboard_order()
{
    // "OK", then the groups in reading order, each row by row.
    QWidget* order[] = {Button1, CheckBox1, CheckBox2,  CheckBox3,  CheckBox4, ComboBox2, ComboBox1,
                        Edit9,   edit1,     edit2,      edit3,      Edit4,     Edit5,     Edit6,
                        Edit7,   Edit8,     CheckBox11, CheckBox12, Memo1,     Memo2,     Memo3};
    // Links neighbours pair by pair, 20 calls for the 21 controls. The bound k + 1 keeps order[k +
    // 1] inside the array.
    for (std::size_t k = 0; k + 1 < std::size(order); ++k)
        QWidget::setTabOrder(order[k], order[k + 1]);
}

// Defined here because the header only declares FirstPageForm, and unique_ptr needs the complete
// type to delete it.
FirstPage::~FirstPage() = default;

// The reference is valid only as long as the page lives, since the page owns the form.
ParameterForm& FirstPage::form() { return *form_; }

// The lambdas capture the id by value, as the loop variable is gone by the time an event arrives.
// The page is the parent of the filters and deletes them with itself.
void FirstPage::connect_handlers()
{
    for (const Field field : all_fields) {
        const auto on_leave = [this, field] {
            // A field left shows its text from the first character again, as after the
            // program has set it: the sign and the leading digits of a long value stay
            // in sight rather than the end that typing or Tab scrolled to.
            field_edit(*this, field)->setCursorPosition(0);
            // Runs before the field handles the focus event itself, because an event filter sees
            // the event first. The filter then passes it on, so the field still gets it.
            guarded(platform_, [this, field] { leave_field(state_, *form_, field); });
        };
        field_edit(*this, field)->installEventFilter(new FocusLeaveFilter(on_leave, this));
        // An editable list holds the focus itself and hands it to its line edit
        // without an event filter seeing that; the list's own focus-leave counts then.
        if (field == Field::ComboBox1 || field == Field::ComboBox2)
            (field == Field::ComboBox1 ? ComboBox1 : ComboBox2)
                ->installEventFilter(new FocusLeaveFilter(on_leave, this));
    }
    for (const Box box : all_boxes) {
        // The click event fires on every change of the box's state. The parameter logic
        // sets boxes with their signals blocked and runs the handlers itself.
        connect(box_widget(*this, box), &QCheckBox::toggled, this,
                [this, box] { guarded(platform_, [this, box] { box_clicked(state_, *form_, box); }); });
    }
}

// The page is const, but its pointers lead to widgets that can be changed, which is how
// FirstPageForm sets texts through a const page. The line edits of the two lists exist because
// make_gain_box made the lists editable. Edit8 leaves the switch and takes the return below, so
// every path returns a widget.
QLineEdit* field_edit(const FirstPage& page, Field field)
{
    switch (field) {
    case Field::ComboBox2: return page.ComboBox2->lineEdit();
    case Field::ComboBox1: return page.ComboBox1->lineEdit();
    case Field::Edit9: return page.Edit9;
    case Field::edit1: return page.edit1;
    case Field::edit2: return page.edit2;
    case Field::edit3: return page.edit3;
    case Field::Edit4: return page.Edit4;
    case Field::Edit5: return page.Edit5;
    case Field::Edit6: return page.Edit6;
    case Field::Edit7: return page.Edit7;
    case Field::Edit8: break;
    }
    return page.Edit8;
}

// Built like field_edit: the last id leaves the switch and shares the final return.
QCheckBox* box_widget(const FirstPage& page, Box box)
{
    switch (box) {
    case Box::CheckBox1: return page.CheckBox1;
    case Box::CheckBox2: return page.CheckBox2;
    case Box::CheckBox3: return page.CheckBox3;
    case Box::CheckBox4: return page.CheckBox4;
    case Box::CheckBox11: return page.CheckBox11;
    case Box::CheckBox12: break;
    }
    return page.CheckBox12;
}

// Selects the first line and inserts over the selection, so any further lines stay: "1200"
// followed by a second line becomes "35" followed by that same line. An empty field works too,
// since a document always has one block. Read-only stops the user's typing but not a text cursor
// used by the program.
void replace_first_line(QPlainTextEdit* memo, const QString& line)
{
    QTextCursor cursor(memo->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
    // Shown from the first character.
    memo->moveCursor(QTextCursor::Start);
}

}  // namespace vordalix
