// SPDX-License-Identifier: MIT
// What a screen reader learns of the window through QAccessible: each control's name (its
// label's text), role and description (its hint); the result fields' numbers; the table's
// cells with their class values as row and column headers; and a description of the
// diagram that follows each drawing.
#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleTableCellInterface>
#include <QTableView>
#include <map>
#include <vector>

#include "window/density_description.h"
#include "window/export_dialog.h"
#include "window/first_page.h"
#include "window/options_dialog.h"
#include "window_fixture.h"

namespace vordalix::test {
namespace {

// Finds the interface through which Qt describes an object to a screen reader. The check records a
// failure but does not end the test, so a null pointer still reaches the caller; a caller that
// must survive it checks again, as expect_controls does.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
    return iface;
}

// The text comes back as UTF-8, so names with umlauts or ß compare equal to the literals of the
// tests.
std::string said(QAccessibleInterface* iface, QAccessible::Text kind) { return iface->text(kind).toStdString(); }

class AccessibilityTest : public WindowTest {
protected:
    // Runs the evaluation with complete parameters and then opens a page: 0 the parameters, 1 the
    // table, 2 the diagram. A failed ASSERT leaves only this helper, and the calling test goes on.
    void run_and_show(int tab)
    {
        fill_all_parameters();
        click_ok(window_data("zwei_kanaele_2000_werte.txt"));
        ASSERT_TRUE(tabs()->isEnabled());
        tabs()->setCurrentIndex(tab);
        // Checked after the page change, so that an error raised while the page is built is caught
        // as well as one from the run.
        ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
    }
};

// One row of expectations: the object name to search for, then the name, role and description a
// screen reader must get. An empty description demands that there is none.
struct Control {
    const char* object;
    const char* name;
    QAccessible::Role role;
    const char* description;
};

// Looks up each control below the given window only, because object names repeat between windows:
// Button1 stands on the first page and in both dialogs.
void expect_controls(QWidget* window, std::initializer_list<Control> controls)
{
    for (const Control& c : controls) {
        // Names the control in each failure message, since all the rows share the same check
        // lines.
        SCOPED_TRACE(c.object);
        auto* widget = window->findChild<QWidget*>(QString::fromUtf8(c.object));
        // Ends the whole helper, not just this row: the controls after a missing one are not
        // checked.
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* iface = accessible(widget);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(said(iface, QAccessible::Name), c.name);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(said(iface, QAccessible::Description), c.description);
    }
}

// A list is also labelled by its label, for a reader that takes the name from the relation
// (the label first; its group's caption follows).
void expect_labelled_by(QWidget* list, const char* label)
{
    QStringList labels;
    for (const auto& [other, relation] : accessible(list)->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name);
    // front() needs a non-empty list, so a list without any label must stop here.
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.front(), QString::fromUtf8(label)) << labels.join(QLatin1Char('|')).toStdString();
}

TEST_F(AccessibilityTest, FirstPageControlsAreNamedByTheirLabelsAndDescribedByTheirHints)
{
    using A = QAccessible;
    expect_controls(
        form.get(),
        {
            {"CheckBox1", "Kanal 1 Fx", A::CheckBox, "Kanal 1 mit Kraft in X-Richtung vorhanden"},
            {"CheckBox2", "Kanal 2 Fy", A::CheckBox, "Kanal 2 mit Kraft in Y-Richtung vorhanden"},
            {"CheckBox3", "Kanal 3 Fz", A::CheckBox, "Kanal 3 mit Kraft in Z-Richtung vorhanden"},
            {"CheckBox4", "Kanal 4 My", A::CheckBox, "Kanal 4 mit Moment um Y-Achse vorhanden"},
            {"Edit9", "Meßdauer", A::EditableText, "Größe des Meßbereichs in Sekunden"},
            {"edit1", "Vordalix von", A::EditableText, "untere Auswertungsgrenze in Newton"},
            {"edit2", "Vordalix bis", A::EditableText, "obere Auswertungsgrenze in Newton"},
            {"edit3", "Schrittweite", A::EditableText, "Größe des Auswertungsintervalls in Newton"},
            {"Edit4", "Zähnezahl j", A::EditableText, "Anzahl der Fräserschneiden"},
            {"Edit5", "Bohrungsdurchmesser dB", A::EditableText, "Durchmesser der gefrästen Bohrung in Millimeter"},
            {"Edit6", "Fräserdurchmesser dF", A::EditableText, "Durchmesser des Fräsers in Millimeter"},
            {"Edit7", "Schnittgeschwindigkeit vc", A::EditableText, "Schnittgeschwindigkeit in Meter pro Minute"},
            {"Edit8", "Vorschub pro Zahn fz", A::EditableText, "Zahnvorschub in Millimeter"},
            {"CheckBox11", "Fräsen im Gegenlauf", A::CheckBox, ""},
            {"CheckBox12", "Fräsen im Gleichlauf", A::CheckBox, ""},
            {"Memo1", "Anzahl Punkte pro Kanal", A::EditableText,
             "Anzahl der in der Einlesedatei enthaltenen Datenpunkte pro Kanal"},
            {"Memo2", "Anzahl Meßpunkte pro Kanal", A::EditableText, "Anzahl der ausgewerteten Datenpunkte pro Kanal"},
            {"Memo3", "Auswertungsgrad", A::EditableText, "Auswertungsgrad in Prozent"},
            {"Button1", "OK", A::Button, ""},
        });
    // The gain lists: the list and the line edit inside it, which holds the typed text.
    struct Gain {
        QComboBox* list;
        const char* name;
        const char* description;
    };
    for (const Gain& g :
         {Gain{page().ComboBox2, "Verstärkungsfaktor Fx", "Einstellung des Ladungsvertärkers für Kanal 1"},
          Gain{page().ComboBox1, "Verstärkungsfaktor Fy", "Einstellung des Ladungsverstärkers für Kanal 2"}}) {
        SCOPED_TRACE(g.name);
        // The casts give both pointers one type, which the braced list needs. Both parts are
        // checked because a reader may land on either the list or its line edit.
        for (QWidget* part : {static_cast<QWidget*>(g.list), static_cast<QWidget*>(g.list->lineEdit())}) {
            // Compares the widget's own property, because the name the interface reports for the
            // list may be its current text; the line edit has no such exception and is also asked
            // through its interface below.
            EXPECT_EQ(part->accessibleName().toStdString(), g.name);
            EXPECT_EQ(said(accessible(part), QAccessible::Description), g.description);
        }
        EXPECT_EQ(said(accessible(g.list->lineEdit()), QAccessible::Name), g.name);
        EXPECT_EQ(accessible(g.list)->role(), QAccessible::ComboBox);
        expect_labelled_by(g.list, g.name);
    }
}

TEST_F(AccessibilityTest, DialogAndDiagramControlsAreNamedAndDescribed)
{
    using A = QAccessible;
    expect_controls(form->Form3(), {{"Button1", "OK", A::Button, ""}});
    expect_controls(form->Form2(), {{"Button1", "OK", A::Button, ""},
                                    {"Button2", "Abbrechen", A::Button, ""},
                                    {"ProgressBar1", "Fortschritt des Exports", A::ProgressBar, ""}});
    for (QWidget* dialog : {static_cast<QWidget*>(form->Form2()), static_cast<QWidget*>(form->Form3())})
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            SCOPED_TRACE(box->text().toStdString());
            QAccessibleInterface* iface = accessible(box);
            EXPECT_EQ(iface->text(A::Name), box->text().remove(QLatin1Char('&')));
            EXPECT_EQ(iface->role(), A::CheckBox);
            EXPECT_FALSE(box->toolTip().isEmpty());
            EXPECT_EQ(iface->text(A::Description), box->toolTip());
        }
    QAccessibleInterface* graustufen = accessible(child<QComboBox>("ComboBox3"));
    EXPECT_EQ(child<QComboBox>("ComboBox3")->accessibleName(), QStringLiteral("Anzahl Graustufen"));
    EXPECT_EQ(said(graustufen, A::Description),
              "Maximal 256 Graustufen darstellbar. Aenderung der Vorgabewerte führt zur Farbausgabe");
    expect_labelled_by(child<QComboBox>("ComboBox3"), "Anzahl Graustufen");
    EXPECT_EQ(child<QComboBox>("ComboBox4")->accessibleName(), QStringLiteral("Skalierung"));
    expect_labelled_by(child<QComboBox>("ComboBox4"), "Skalierung");
    EXPECT_EQ(said(accessible(child<QComboBox>("ComboBox4")), A::Description), "Intervallgröße der Achsenbeschriftung");
}

// Every object of the window's accessible tree, its own interface first.
void collect(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& all)
{
    if (iface == nullptr || !iface->isValid())
        return;
    all.push_back(iface);
    for (int k = 0; k < iface->childCount(); ++k)
        collect(iface->child(k), all);
}

// What a screen reader hears of the window: the name of each control it can land on, and
// the objects that report the focus.
struct Heard {
    std::map<std::string, std::string> names;  // object name → accessible name
    std::vector<std::string> focused;          // role and name of each focused object
};

Heard hear(QWidget* window)
{
    std::vector<QAccessibleInterface*> all;
    collect(QAccessible::queryAccessibleInterface(window), all);
    Heard heard;
    for (QAccessibleInterface* iface : all) {
        const std::string name = said(iface, QAccessible::Name);
        if (QObject* object = iface->object(); object != nullptr && !object->objectName().isEmpty())
            heard.names[object->objectName().toStdString()] = name;
        // The line edit of an editable list has the list as its focus proxy and reports
        // the list's focus: the two are one control.
        const QAccessibleInterface* parent = iface->parent();
        const bool part_of_focused_list = parent != nullptr && parent->role() == QAccessible::ComboBox
                                          && parent->state().focused;
        if (iface->state().focused && !part_of_focused_list)
            heard.focused.push_back(std::to_string(iface->role()) + " " + name);
    }
    return heard;
}

// Names that do not change with what a control holds: the lists and the tab strip keep
// the names of their labels before and after a load of the parameter file (which puts "20"
// into the gain lists) and a run, and one object at a time reports the focus.
TEST_F(WithParameterFile, NamesStayAcrossALoadAndARunAndOneObjectHasTheFocus)
{
    const std::map<std::string, std::string> expected = {
        {"ComboBox2", "Verstärkungsfaktor Fx"},
        {"ComboBox1", "Verstärkungsfaktor Fy"},
        {"ComboBox3", "Anzahl Graustufen"},
        {"ComboBox4", "Skalierung"},
        {"TabSet1", "Seiten"},
        {"Edit9", "Meßdauer"},
        {"Button1", "OK"},
        {"StringGrid1", "Dichtematrix"},
    };
    const auto expect_heard = [&](const char* when, const char* focused) {
        SCOPED_TRACE(when);
        const Heard heard = hear(form.get());
        for (const auto& [object, name] : expected) {
            ASSERT_TRUE(heard.names.contains(object)) << object;
            EXPECT_EQ(heard.names.at(object), name) << object;
        }
        EXPECT_EQ(heard.focused, std::vector<std::string>{focused});
    };
    const std::string button = std::to_string(QAccessible::Button) + " OK";
    expect_heard("at start", button.c_str());

    write_parameter_file(sample("versuch1.val"));
    load_parameter_file();
    ASSERT_EQ(page().ComboBox2->currentText(), QStringLiteral("20"));
    expect_heard("after the load", button.c_str());

    click_ok(sample_path("versuch1.txt"));
    ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
    ASSERT_TRUE(tabs()->isEnabled());
    expect_heard("after the run", button.c_str());

    page().ComboBox2->setFocus(Qt::TabFocusReason);
    const std::string gain = std::to_string(QAccessible::ComboBox) + " Verstärkungsfaktor Fx";
    expect_heard("in a gain list", gain.c_str());

    // On the diagram page, with the grey levels changed.
    tabs()->setCurrentIndex(2);
    child<QComboBox>("ComboBox3")->setFocus(Qt::TabFocusReason);
    child<QComboBox>("ComboBox3")->setCurrentText(QStringLiteral("16"));
    const std::string levels = std::to_string(QAccessible::ComboBox) + " Anzahl Graustufen";
    expect_heard("on the diagram page", levels.c_str());
    // The line edits inside the lists are named by the labels as well; the lists tell
    // their text as their value.
    for (const char* list : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"})
        EXPECT_EQ(said(accessible(child<QComboBox>(list)->lineEdit()), QAccessible::Name), expected.at(list)) << list;
    EXPECT_EQ(said(accessible(child<QComboBox>("ComboBox3")), QAccessible::Value), "16");
    EXPECT_EQ(said(accessible(page().ComboBox2), QAccessible::Value), "20");
}

// The tab strip's tabs: named by their texts, disabled until the first run, the current
// one selected; none has the focus, which stays on the page (the strip takes none).
TEST_F(AccessibilityTest, TabsAreNamedDisabledUntilTheFirstRunAndSelected)
{
    QAccessibleInterface* strip = accessible(tabs());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    const auto tab_states = [&] {
        std::vector<std::string> states;
        for (int k = 0; k < strip->childCount(); ++k) {
            QAccessibleInterface* tab = strip->child(k);
            if (tab == nullptr || tab->role() != QAccessible::PageTab)
                continue;
            const QAccessible::State st = tab->state();
            states.push_back(said(tab, QAccessible::Name) + (st.disabled ? " disabled" : "")
                             + (st.selected ? " selected" : "") + (st.focused ? " focused" : ""));
            EXPECT_EQ(strip->indexOfChild(tab), k);
            EXPECT_EQ(tab->parent(), strip);
        }
        return states;
    };
    EXPECT_EQ(tab_states(), (std::vector<std::string>{"Datei öffnen disabled selected", "Dichtematrix disabled",
                                                      "Dichtediagramm disabled"}));
    run_and_show(2);
    EXPECT_EQ(tab_states(), (std::vector<std::string>{"Datei öffnen", "Dichtematrix", "Dichtediagramm selected"}));
    // A screen reader's "press" on a tab chooses it as a click does.
    QAccessibleActionInterface* press = strip->child(1)->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(notebook()->currentIndex(), 1);
}

// A list keeps what a screen reader walks and does with it: its popup list and its line
// edit as children, and the action that opens and closes the popup.
TEST_F(AccessibilityTest, ListsKeepTheirPopupAndLineEditAndOpenThePopup)
{
    QComboBox* list = page().ComboBox2;
    QAccessibleInterface* iface = accessible(list);
    ASSERT_EQ(iface->childCount(), 2);
    EXPECT_EQ(iface->child(0)->object(), list->view());
    EXPECT_EQ(iface->child(1)->object(), list->lineEdit());
    EXPECT_EQ(iface->indexOfChild(iface->child(1)), 1);
    EXPECT_EQ(iface->child(1)->parent(), iface);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(list->view()->isVisible());
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(list->view()->isVisible());
}

// The result fields say their numbers; Memo2's description follows its hint, which a run
// extends by the pairs it did not count.
TEST_F(AccessibilityTest, ResultFieldsSayWhatTheyShow)
{
    run_and_show(0);
    struct Result {
        QPlainTextEdit* memo;
        const char* value;
    };
    // The three values belong together: 500 evaluated points of 1000 per channel give a degree of
    // 50 percent.
    for (const Result& r : {Result{page().Memo1, "1000"}, Result{page().Memo2, "500"}, Result{page().Memo3, "50"}}) {
        SCOPED_TRACE(r.memo->objectName().toStdString());
        QAccessibleInterface* iface = accessible(r.memo);
        QAccessibleTextInterface* text = iface->textInterface();
        // The interface is null for a widget that offers no readable text, and the next line uses
        // it.
        ASSERT_NE(text, nullptr);
        // The content is asked for in two ways, as text from position 0 to the character count and
        // below as the value, because a reader may use either.
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), r.value);
        EXPECT_EQ(said(iface, QAccessible::Value), r.value);
    }
    EXPECT_EQ(accessible(page().Memo2)->text(QAccessible::Description), page().Memo2->toolTip());
    // Shows that the run really changed the hint; otherwise the comparison above would also hold
    // with the starting text.
    EXPECT_NE(page().Memo2->toolTip(), QString::fromUtf8(memo2_hint));
}

// The grid's cells, each with its class values as the column and row header: the first
// component across the top, the second down the side.
TEST_F(AccessibilityTest, TableCellsHaveTheirClassValuesAsHeaders)
{
    run_and_show(1);
    auto* grid = child<QTableView>("StringGrid1");
    QAccessibleInterface* iface = accessible(grid);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(said(iface, QAccessible::Name), "Dichtematrix");
    EXPECT_EQ(said(iface, QAccessible::Description),
              "5 × 5 Klassen, oben die erste Kraftkomponente von -10 N bis 10 N, links die zweite von 10 N bis "
              "-10 N; in den Zellen die Anzahl der Kraftpaare");
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    // Only the classes count as rows and columns; the class values are headers, not cells.
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 5);

    struct Cell {
        int row;
        int column;
        const char* column_header;
        const char* row_header;
    };
    // The corners, the centre and one cell off the diagonal. With steps of 5 N a column's header
    // is -10 + 5 · column and a row's is 10 - 5 · row, so row 1, column 3 gives 5 and 5.
    for (const Cell c :
         {Cell{0, 0, "-10", "10"}, Cell{4, 4, "10", "-10"}, Cell{1, 3, "5", "5"}, Cell{2, 2, "0", "0"}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        QAccessibleInterface* cell = table->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        // The matrix takes the column first and keeps the class values at index 1, so the counts
        // begin at 2: row 1, column 3 of the grid is element (5, 3).
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(),
                  real_to_text(s().dichte_matrix(c.column + 2, c.row + 2)));
        QAccessibleTableCellInterface* position = cell->tableCellInterface();
        ASSERT_NE(position, nullptr);
        const QList<QAccessibleInterface*> columns = position->columnHeaderCells();
        const QList<QAccessibleInterface*> rows = position->rowHeaderCells();
        // Exactly one header each way; the sizes are asserted before the first elements are read.
        ASSERT_EQ(columns.size(), 1);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(said(columns[0], QAccessible::Name), c.column_header);
        EXPECT_EQ(said(rows[0], QAccessible::Name), c.row_header);
        // Qt hands the header cells over without keeping them; given to its cache, they are
        // deleted as every other interface is.
        for (QAccessibleInterface* header : columns + rows)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }

    // The percentages are told as such.
    form->Form3()->CheckBox2->setChecked(true);
    // Choosing the page already shown emits no change, so the test leaves the table and returns to
    // have it filled with the new option.
    tabs()->setCurrentIndex(0);
    tabs()->setCurrentIndex(1);
    EXPECT_NE(said(iface, QAccessible::Description).find("; in den Zellen ihr Anteil in Prozent"), std::string::npos);
}

// The diagram is a picture named "Dichtediagramm"; its description tells the classes, the
// largest count and the grey levels of the last drawing and changes with each drawing.
TEST_F(AccessibilityTest, DiagramDescriptionFollowsEachDrawing)
{
    auto* paint_box = child<QWidget>("PaintBox1");
    QAccessibleInterface* iface = accessible(paint_box);
    EXPECT_EQ(iface->role(), QAccessible::Graphic);
    EXPECT_EQ(said(iface, QAccessible::Name), "Dichtediagramm");
    // Before any drawing the description is a fixed text, not an empty one.
    EXPECT_EQ(said(iface, QAccessible::Description), no_diagram_description);

    run_and_show(2);
    const std::string eight = said(iface, QAccessible::Description);
    // Compares with the function's result for the current state; the fixed fragments below keep
    // this from being only a comparison of the function with itself.
    EXPECT_EQ(eight, diagram_description(s()));
    EXPECT_NE(eight.find("5 × 5 Klassen"), std::string::npos) << eight;
    EXPECT_NE(eight.find("; 8 Graustufen zu je "), std::string::npos) << eight;

    // Changing the text redraws at once, so the description must follow without a page change. The
    // interface fetched before the run still serves, since the widget is the same.
    child<QComboBox>("ComboBox3")->setCurrentText(QStringLiteral("4"));
    const std::string four = said(iface, QAccessible::Description);
    EXPECT_NE(four.find("; 4 Graustufen zu je "), std::string::npos) << four;
    EXPECT_EQ(four, diagram_description(s()));
}

// The description's parts on small matrices: one largest count and where it lies, several
// equal largest counts, nothing counted, too few classes.
TEST(DiagramDescription, TellsTheLargestCountAndWhereItLies)
{
    // The expected texts are written with a decimal comma, and this test has no window fixture, so
    // it chooses the separator itself.
    set_decimal_separator(',');
    const std::unique_ptr<EvaluationState> s = make_evaluation_state();
    // The size includes the index of the class values: 3 leaves indices 2 and 3, which makes 2 × 2
    // classes.
    s->matrix_groesse = 3;
    // Elements (i, 1) hold the values across the top and rise; elements (1, j) hold those down the
    // side and fall.
    s->dichte_matrix(2, 1) = -0.5f;
    s->dichte_matrix(3, 1) = 0.5f;
    s->dichte_matrix(1, 2) = 0.5f;
    s->dichte_matrix(1, 3) = -0.5f;
    s->anzahl_graustufen = 4;
    // Set by hand here. The description takes it as it stands, so the level text stays the same
    // below even when every count is zero.
    s->dichte_stufe = Real::from(2.5L);
    const std::string classes = "Dichtediagramm mit 2 × 2 Klassen, oben die erste Kraftkomponente von -0,5 N bis "
                                "0,5 N, links die zweite von 0,5 N bis -0,5 N; ";
    const std::string levels = "; 4 Graustufen zu je 2,5 Kraftpaaren, je mehr, desto dunkler";

    // Column 3 has the top value 0,5 and row 2 the side value 0,5, which gives the class "0,5 N /
    // 0,5 N" for the largest count.
    s->dichte_matrix(3, 2) = 10.0f;
    s->dichte_matrix(2, 3) = 3.0f;
    EXPECT_EQ(diagram_description(*s), classes + "größte Anzahl 10 in der Klasse 0,5 N / 0,5 N" + levels);
    // With 10 in two cells no single place can be named, so the text gives the number of classes
    // instead.
    s->dichte_matrix(2, 3) = 10.0f;
    EXPECT_EQ(diagram_description(*s), classes + "größte Anzahl 10 in 2 Klassen" + levels);
    s->dichte_matrix(3, 2) = 0.0f;
    s->dichte_matrix(2, 3) = 0.0f;
    EXPECT_EQ(diagram_description(*s), classes + "kein Kraftpaar gezählt" + levels);
    // Size 1 holds class values but no class; zero and negative sizes must give the same text and
    // not be taken for a range.
    for (const Integer n : {1, 0, -4}) {
        s->matrix_groesse = n;
        EXPECT_EQ(diagram_description(*s), "Keine Klassen");
        EXPECT_EQ(table_description(*s, true), "Keine Klassen");
    }
    // A size above the matrices reads only the cells that exist.
    s->matrix_groesse = 5000;
    // The text names 200 × 200 classes, not 4999 × 4999: the size is limited before it is used for
    // reading and for the text.
    EXPECT_NE(diagram_description(*s).find("200 × 200 Klassen"), std::string::npos);
}

}  // namespace
}  // namespace vordalix::test
