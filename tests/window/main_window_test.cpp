// SPDX-License-Identifier: MIT
// The main window: start state, fields checked when the focus leaves them, the run of
// "OK", the tab strip, and the menu commands.
#include <sys/stat.h>
#include <unistd.h>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QDropEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "export/csv_table.h"
#include "window/progress_step.h"
#include "window/window_run_view.h"
#include "window/export_dialog.h"
#include "window/options_dialog.h"
#include "window/table_page.h"
#include "state/program_identity.h"
#include "state/sha256.h"
#include "run/run_record.h"
#include <sys/wait.h>
#include "state/text_file.h"
#include "window_fixture.h"
#include "long_recording.h"
#include "svg_legend.h"
#include "write_faults.h"

namespace vordalix::test {
namespace {

// Drives the main window with key presses, clicks and events, then compares the widgets, the state
// behind s() and what the fixture's platform recorded: messages, errors, file requests and busy
// calls. Answers to dialogs are queued before the action that asks for them, file names in
// platform.files, filters in chosen_filters, replies in answers; click_ok is given its file
// directly. A run needs complete parameters first, from fill_all_parameters or from a loaded
// parameter file, and the tab strip stays disabled until a run completes. The tests built on
// ExitQuestion work with a parameter file below the folder config.
std::string file_content(const std::string& path)
{
    // Binary mode keeps "\r\n" as it stands in the file, which the comparisons of CSV and
    // parameter files rely on. A file that cannot be opened gives an empty string, not an
    // exception.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The name of the control that has the focus; the line edit of a list counts as the list.
QString focus_name()
{
    QWidget* w = QApplication::focusWidget();
    // Without a focus widget the name is empty, so a lost focus shows as a gap in the compared
    // text.
    if (w == nullptr)
        return {};
    // Goes up one level at most: a nameless widget inside a nameless parent still gives an empty
    // name.
    if (w->objectName().isEmpty() && w->parentWidget() != nullptr)
        return w->parentWidget()->objectName();
    return w->objectName();
}

// The fixed start values are compared exactly, the layout only by the order of the controls'
// corners.
TEST_F(WindowTest, StartsWithCaptionPagesDisabledTabsAndHiddenDialogs)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vordalix 1.1"));
    EXPECT_EQ(form->size(), QSize(653, 579));
    EXPECT_EQ(form->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(form->font().pointSize(), 8);
    EXPECT_EQ(notebook()->count(), 3);
    EXPECT_EQ(notebook()->currentIndex(), 0);
    ASSERT_EQ(tabs()->count(), 3);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("Datei öffnen"));
    EXPECT_EQ(tabs()->tabText(1), QStringLiteral("Dichtematrix"));
    EXPECT_EQ(tabs()->tabText(2), QStringLiteral("Dichtediagramm"));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_FALSE(tabs()->isEnabled());
    EXPECT_FALSE(page().ProgressBar1->isVisible());
    EXPECT_EQ(page().ProgressBar1->minimum(), 0);
    EXPECT_EQ(page().ProgressBar1->maximum(), 100);
    EXPECT_EQ(page().Button1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(page().Button1->isEnabled());
    EXPECT_FALSE(form->Form2()->isVisible());
    EXPECT_FALSE(form->Form3()->isVisible());
    // Two columns of groups with "OK" at the bottom right.
    const QPoint ok = page().Button1->mapTo(form.get(), QPoint());
    // mapTo gives each corner in the form's coordinates. Positions relative to different parent
    // widgets could not be compared with each other.
    const QPoint edit4 = page().Edit4->mapTo(form.get(), QPoint());
    const QPoint memo1 = page().Memo1->mapTo(form.get(), QPoint());
    const QPoint edit9 = page().Edit9->mapTo(form.get(), QPoint());
    // Edit9 stands for the left column and Edit4 for the right one; downwards the order is Edit4,
    // Memo1, "OK". With the designed width of 653 the last check asks for more than 653 / 2 = 326,
    // so the button must begin in the right half.
    EXPECT_GT(edit4.x(), edit9.x());
    EXPECT_GT(memo1.y(), edit4.y());
    EXPECT_GT(ok.y(), memo1.y());
    EXPECT_GT(ok.x(), form->width() / 2);
}

// Two tables drive this test, one for the check boxes and one for the other controls. The controls
// are looked up by object name, so renaming one fails here at once.
TEST_F(WindowTest, FirstPageControlsHaveTheirTextsHintsAndStartStates)
{
    struct Box {
        const char* name;
        const char* caption;
        const char* hint;
        bool ticked;
    };
    // Channels 1 and 2 and up milling ("Gegenlauf") are ticked at the start. The two milling boxes
    // must have an empty hint, which is compared like the others.
    const Box boxes[] = {
        {"CheckBox1", "Kanal 1 Fx", "Kanal 1 mit Kraft in X-Richtung vorhanden", true},
        {"CheckBox2", "Kanal 2 Fy", "Kanal 2 mit Kraft in Y-Richtung vorhanden", true},
        {"CheckBox3", "Kanal 3 Fz", "Kanal 3 mit Kraft in Z-Richtung vorhanden", false},
        {"CheckBox4", "Kanal 4 My", "Kanal 4 mit Moment um Y-Achse vorhanden", false},
        {"CheckBox11", "Fräsen im Gegenlauf", "", true},
        {"CheckBox12", "Fräsen im Gleichlauf", "", false},
    };
    for (const Box& b : boxes) {
        auto* box = child<QCheckBox>(b.name);
        // ASSERT ends the test before a missing control would be dereferenced; the name in the
        // message tells which row of the table failed.
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(box->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(box->toolTip(), QString::fromUtf8(b.hint)) << b.name;
        EXPECT_EQ(box->isChecked(), b.ticked) << b.name;
    }
    struct Field {
        const char* name;
        const char* hint;
    };
    // The numbers of the two gain lists run against the channels: ComboBox2 belongs to channel 1
    // and ComboBox1 to channel 2. The same crossing shows in the tab order and in the state, where
    // ComboBox2 sets kx and ComboBox1 sets ky.
    const Field fields[] = {
        {"ComboBox2", "Einstellung des Ladungsvertärkers für Kanal 1"},
        {"ComboBox1", "Einstellung des Ladungsverstärkers für Kanal 2"},
        {"Edit9", "Größe des Meßbereichs in Sekunden"},
        {"edit1", "untere Auswertungsgrenze in Newton"},
        {"edit2", "obere Auswertungsgrenze in Newton"},
        {"edit3", "Größe des Auswertungsintervalls in Newton"},
        {"Edit4", "Anzahl der Fräserschneiden"},
        {"Edit5", "Durchmesser der gefrästen Bohrung in Millimeter"},
        {"Edit6", "Durchmesser des Fräsers in Millimeter"},
        {"Edit7", "Schnittgeschwindigkeit in Meter pro Minute"},
        {"Edit8", "Zahnvorschub in Millimeter"},
        {"Memo1", "Anzahl der in der Einlesedatei enthaltenen Datenpunkte pro Kanal"},
        {"Memo2", "Anzahl der ausgewerteten Datenpunkte pro Kanal"},
        {"Memo3", "Auswertungsgrad in Prozent"},
    };
    for (const Field& f : fields) {
        auto* w = child<QWidget>(f.name);
        ASSERT_NE(w, nullptr) << f.name;
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(f.hint)) << f.name;
    }
    for (QComboBox* gain : {page().ComboBox1, page().ComboBox2}) {
        EXPECT_TRUE(gain->isEditable());
        // The lists have entries but no preselected one. An empty text therefore means that no
        // gain has been given yet.
        EXPECT_EQ(gain->currentText(), QString());
        QStringList items;
        for (int k = 0; k < gain->count(); ++k)
            items << gain->itemText(k);
        // Joining the entries checks their number, order and spelling in one comparison, and a
        // failure prints the whole list.
        EXPECT_EQ(items.join(QLatin1Char(' ')), QStringLiteral("2 5 10 20 50 100 200 500 1000"));
    }
    for (QPlainTextEdit* memo : {page().Memo1, page().Memo2, page().Memo3}) {
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->toPlainText(), QString());
    }
}

// Walks the Tab chain once and compares all the names as one text, so a control that is skipped,
// added or moved is seen in its context.
TEST_F(WindowTest, KeyboardOrderRunsFromOkThroughTheGroupsToTheResultFields)
{
    page().Button1->setFocus(Qt::TabFocusReason);
    QStringList order{focus_name()};
    // The start name plus 20 key presses give the 21 names expected below.
    for (int k = 0; k < 20; ++k) {
        // The key goes to whichever widget has the focus now, as a real key press would. Memo1 and
        // Memo2 must pass Tab on as well, otherwise Memo3 would never be reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focus_name();
    }
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("Button1 CheckBox1 CheckBox2 CheckBox3 CheckBox4 ComboBox2 ComboBox1 Edit9 edit1 edit2 "
                             "edit3 Edit4 Edit5 Edit6 Edit7 Edit8 CheckBox11 CheckBox12 Memo1 Memo2 Memo3"));
}

// Flattens the menu bar into one text: "|" between the entries of a menu and "/" between the
// menus. A missing, added or moved command changes that text; a separator would show as an empty
// entry.
TEST_F(WindowTest, MenuBarHasTheCommandsWithoutShortcuts)
{
    QStringList menus;
    for (QAction* menu_action : form->menuBar()->actions()) {
        QStringList entry{menu_action->text()};
        for (QAction* item : menu_action->menu()->actions()) {
            entry << item->text();
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
        }
        menus << entry.join(QLatin1Char('|'));
    }
    EXPECT_EQ(menus.join(QLatin1Char('/')),
              QStringLiteral("&Datei|&Parameter einlesen|&Exportieren...|&Diagramm speichern unter...|"
                             "&Tabelle speichern unter...|P&rotokoll speichern unter...|&Optionen...|"
                             "&Beenden/&Bearbeiten|&Kopieren/&Hilfe|&Info..."));
}

TEST_F(WindowTest, OkRightAfterStartRefusesWithoutAFileDialog)
{
    // The readiness is tested before the file dialog opens, so the name given here must never be
    // asked for. The empty file_requests proves that, and busy_count 0 shows that the busy state
    // was not even entered.
    click_ok("nie gefragt");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::error);
    EXPECT_EQ(platform.messages[0].text, "Nicht genügend Parameter");
    EXPECT_EQ(platform.messages[0].buttons, Buttons::ok);
    EXPECT_TRUE(platform.file_requests.empty());
    EXPECT_EQ(platform.busy_count, 0);
}

// Leaving one bound of the density range also fills in the other and marks both as valid, so a
// symmetric range needs one entry.
TEST_F(WindowTest, LeavingABoundMirrorsItIntoTheOtherField)
{
    type_in(page().edit1, QStringLiteral("-0,3"));
    // The mirrored text is not the typed one with its sign changed. It went through a stored
    // number and back, and 0,3 comes out as 0,300000000000182, so a comparison with "0,3" would
    // fail.
    EXPECT_EQ(page().edit2->text(), QStringLiteral("0,300000000000182"));
    EXPECT_TRUE(s().dichte_min_ok);
    EXPECT_TRUE(s().dichte_max_ok);
    EXPECT_TRUE(platform.messages.empty());
}

// "-2" can be read as a number but lies outside the permitted range. Such a refusal goes to the
// messages as a warning, while text that is no number at all goes to the errors, as the next test
// shows.
TEST_F(WindowTest, RefusedTextStaysInTheFieldWithTheWarning)
{
    type_in(page().Edit5, QStringLiteral("-2"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::warning);
    EXPECT_EQ(platform.messages[0].text, "Eingegebener Wert ist keine positive reelle Zahl!");
    EXPECT_EQ(page().Edit5->text(), QStringLiteral("-2"));
    EXPECT_FALSE(s().bohrungsdurchmesser_ok);
    // The focus went on to the next field; the refusal does not take it back.
    EXPECT_EQ(focus_name(), QStringLiteral("Edit6"));
}

TEST_F(WindowTest, ConversionErrorReachesTheErrorBox)
{
    // The decimal separator in these tests is the comma, so "1.5" with a point cannot be
    // converted. The error quotes the text as typed, and the field's flag stays false.
    type_in(page().Edit7, QStringLiteral("1.5"));
    EXPECT_EQ(platform.errors, std::vector<std::string>{"'1.5' ist kein gültiger Gleitkommawert."});
    EXPECT_FALSE(s().schnittgeschwindigkeit_ok);
}

TEST_F(WindowTest, GainListIsCheckedWhenItsLineEditIsLeft)
{
    // Left once, checked once: one warning, not one from the list and one from its line edit.
    type_in(page().ComboBox2, QStringLiteral("abc"));
    EXPECT_EQ(platform.message_texts(), std::vector<std::string>{"Eingegebener Wert ist kein positiver Integer"});
    EXPECT_FALSE(s().kx_ok);
    // A leading "$" marks a hexadecimal number: $10 is 1 * 16 + 0 = 16. The flag, false after
    // "abc", becomes true again once the corrected text is left.
    type_in(page().ComboBox2, QStringLiteral("$10"));
    EXPECT_EQ(s().kx, 16);
    EXPECT_TRUE(s().kx_ok);
    // A choice from the list is tested like a typed text.
    page().ComboBox1->setFocus(Qt::TabFocusReason);
    // The entry is looked up by its text. If it were missing, findText would give -1, which
    // selects nothing, and ky would not become 500.
    page().ComboBox1->setCurrentIndex(page().ComboBox1->findText(QStringLiteral("500")));
    QTest::keyClick(page().ComboBox1, Qt::Key_Tab);
    EXPECT_EQ(s().ky, 500);
    EXPECT_TRUE(s().ky_ok);
}

// Whether a lost focus counts as leaving the field depends on the reason in the event. If a menu
// or another window set off the check, the user would get a warning about a half-typed value.
TEST_F(WindowTest, FocusTakenByAMenuOrAnotherWindowDoesNotLeaveTheField)
{
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason, Qt::MenuBarFocusReason}) {
        page().edit1->setText(QStringLiteral("-5"));
        // The event is sent straight to the field and the real focus stays where it is, so each
        // reason can be tried by itself without opening a menu or a second window.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(page().edit1, &out);
        // Neither the check nor the mirroring may have run: the flag is false and the other bound
        // is still empty.
        EXPECT_FALSE(s().dichte_min_ok) << reason;
        EXPECT_EQ(page().edit2->text(), QString()) << reason;
    }
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::MouseFocusReason}) {
        // The field edit1 still holds "-5" from the loop above. The other bound and the flag are
        // reset in each pass, so that what is seen below comes from this event and not from the
        // pass before.
        page().edit2->clear();
        s().dichte_min_ok = false;
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(page().edit1, &out);
        EXPECT_TRUE(s().dichte_min_ok) << reason;
        // The lower bound -5 is mirrored with its sign changed, which gives 5.
        EXPECT_EQ(page().edit2->text(), QStringLiteral("5")) << reason;
    }
}

TEST_F(WindowTest, ValueTypedLastIsCheckedBeforeTheRunReadsTheReadiness)
{
    fill_all_parameters();
    // The last field is typed but not left; the click on "OK" leaves it.
    page().Edit8->setFocus(Qt::TabFocusReason);
    page().Edit8->clear();
    QTest::keyClicks(page().Edit8, QStringLiteral("0,2"));
    // Filling in the parameters has already set both flags. They are cleared by hand, so that
    // finding them true again proves that the click made the field be left and checked before the
    // run looked at them.
    s().zahnvorschub_ok = false;
    s().parameter_ok = false;
    // The dialog is cancelled, since reaching it is enough: a run whose parameters are incomplete
    // stops with a message before it asks for a file.
    click_ok(std::nullopt);
    EXPECT_TRUE(s().zahnvorschub_ok);
    EXPECT_TRUE(s().parameter_ok);
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.file_requests.size(), 1u);
    EXPECT_EQ(platform.file_requests[0].filter, "Z-RAK ASCII Format (*.txt)|*.txt");
}

TEST_F(WindowTest, ChannelAndMillingBoxesRunTheirClickHandlers)
{
    fill_all_parameters();
    ASSERT_TRUE(s().parameter_ok);
    // With one of the two ticked channels gone the parameters no longer suffice. Ticking it again
    // restores the readiness without any field being typed anew, so the click handler must work it
    // out from the stored values.
    QTest::mouseClick(page().CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(s().parameter_ok);
    QTest::mouseClick(page().CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(s().parameter_ok);

    // Clicked on the box itself: a wide check box takes clicks on its square and caption only.
    const QPoint box_square(6, page().CheckBox12->height() / 2);
    // Ticking one kind of milling unticks the other, as both cannot hold at once.
    QTest::mouseClick(page().CheckBox12, Qt::LeftButton, {}, box_square);
    EXPECT_TRUE(page().CheckBox12->isChecked());
    EXPECT_FALSE(page().CheckBox11->isChecked());
    // A second click unticks the box and does not bring the other one back. The pair is no radio
    // group: both boxes may be off.
    QTest::mouseClick(page().CheckBox12, Qt::LeftButton, {}, box_square);
    EXPECT_FALSE(page().CheckBox12->isChecked());
    EXPECT_FALSE(page().CheckBox11->isChecked());
}

TEST_F(WindowTest, CancelledFileDialogChangesNothing)
{
    fill_all_parameters();
    // An empty picture stands in for the diagram of an earlier run. It must survive, because a
    // cancelled dialog means that no new run began which could make it outdated.
    s().diagramm_bitmap = std::make_unique<Picture>();
    click_ok(std::nullopt);
    EXPECT_NE(s().diagramm_bitmap, nullptr);
    EXPECT_EQ(platform.busy_count, 0);
    EXPECT_EQ(memo(page().Memo1), QString());
    EXPECT_FALSE(tabs()->isEnabled());
}

TEST_F(WindowTest, RunShowsTheCountsAndEnablesTheTabs)
{
    fill_all_parameters();
    // Both pictures are filled so that the run has something to drop. They would show the old
    // matrix once a new one is counted, hence the null checks further down.
    s().diagramm_bitmap = std::make_unique<Picture>();
    s().diagramm_metafile = std::make_unique<Picture>();
    // What the user sees at each step of the progress bar during the counting.
    struct Step {
        bool button_enabled;
        bool bar_visible;
        int maximum;
        int busy;
    };
    std::vector<Step> steps;
    // The handler is called from within the signal, in the middle of the counting. It records the
    // widgets as the user sees them then; after click_ok has returned, only the final state could
    // be read.
    QObject::connect(page().ProgressBar1, &QProgressBar::valueChanged, form.get(), [&] {
        steps.push_back({page().Button1->isEnabled(), page().ProgressBar1->isVisible(), page().ProgressBar1->maximum(),
                         platform.busy_depth});
    });
    const std::string file = window_data("zwei_kanaele_2000_werte.txt");
    click_ok(file);

    // The signal comes only when the value changes, so the test asks for a minimum and no exact
    // number. The ASSERT also keeps the loop below from passing on an empty list.
    ASSERT_GE(steps.size(), 5u);
    for (const Step& step : steps) {
        // "OK" is disabled while the counting runs, so a second run cannot be started from within
        // the first.
        EXPECT_FALSE(step.button_enabled);
        EXPECT_TRUE(step.bar_visible);
        // The bar has 6 steps, the matrix size of this run: five classes from -10 to 10 in steps
        // of 5, and one more for the row and column that hold the class values.
        EXPECT_EQ(step.maximum, 6);
        EXPECT_EQ(step.busy, 1);
    }

    EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
    EXPECT_TRUE(platform.messages.empty());
    // The file has 2000 values in two channels, which makes 1000 per channel. Of these 500 are
    // evaluated, and 500 / 1000 gives the 50 percent of the third field.
    EXPECT_EQ(memo(page().Memo1), QStringLiteral("1000"));
    EXPECT_EQ(memo(page().Memo2), QStringLiteral("500"));
    EXPECT_EQ(memo(page().Memo3), QStringLiteral("50"));
    EXPECT_TRUE(tabs()->isEnabled());
    EXPECT_FALSE(page().ProgressBar1->isVisible());
    EXPECT_EQ(page().ProgressBar1->maximum(), 6);
    EXPECT_TRUE(page().Button1->isEnabled());
    EXPECT_EQ(s().diagramm_bitmap, nullptr);
    EXPECT_EQ(s().diagramm_metafile, nullptr);
    // The count tells how often the busy state was entered, the depth whether each entry was
    // matched by an exit. One run gives 1 and 0.
    EXPECT_EQ(platform.busy_count, 1);
    EXPECT_EQ(platform.busy_depth, 0);
    // The stem is the path without its last four characters, here ".txt". The proposed names of
    // the result files are built from it.
    EXPECT_EQ(s().datei_stamm, file.substr(0, file.size() - 4));

    // The open dialog offers the name chosen last.
    click_ok(std::nullopt);
    ASSERT_EQ(platform.file_requests.size(), 2u);
    // Each request keeps the name offered at its opening: nothing for the first, the whole path of
    // the evaluated file for the second.
    EXPECT_EQ(platform.file_requests[0].proposed_name, "");
    EXPECT_EQ(platform.file_requests[1].proposed_name, file);
}

// Runs a short file first, then cancels a long one at two stages and at last lets it finish. The
// short run supplies the results that must outlive each cancelled one.
TEST_F(WindowTest, ALongRecordingShowsProgressAndCancellingKeepsTheLastResults)
{
    fill_all_parameters();
    const std::string short_file = window_data("zwei_kanaele_2000_werte.txt");
    click_ok(short_file);
    ASSERT_TRUE(tabs()->isEnabled());
    EXPECT_TRUE(platform.work_reports.empty()) << "a usual file shows no progress window";
    // This is a copy, since a run changes the matrix in the state itself; a reference would
    // compare the matrix with itself later.
    const DensityMatrix matrix = s().dichte_matrix;
    // The hint of "Anzahl Meßpunkte pro Kanal" tells the pairs counted in no cell.
    const QString hint = page().Memo2->toolTip();
    EXPECT_EQ(hint, QString::fromUtf8("Anzahl der ausgewerteten Datenpunkte pro Kanal\n"
                                      "0 davon nicht gezählt (außerhalb des Bereichs oder zwischen zwei Klassen)"));

    // 600 000 values at 1024 per second; 200 s give 204 800 pairs to rotate.
    QTemporaryDir folder;
    const std::string long_file = (folder.path() + QStringLiteral("/lang.txt")).toStdString();
    // The values repeat with a period of nine and run from 0 - 4 = -4 to 8 - 4 = 4. With two
    // channels, 600 000 values make 300 000 pairs, more than the 204 800 that are evaluated.
    write_long_recording(long_file, 600000, [](std::int64_t k) { return static_cast<int>(k % 9) - 4; });
    type_in(page().Edit9, QStringLiteral("200"));
    type_in(page().edit3, QStringLiteral("2"));
    // Leaving the class width sets the matrix size at once; a cancelled run keeps it.
    const Integer size = s().matrix_groesse;

    // "Abbrechen" while the file is read, and while the forces are rotated.
    for (const std::size_t cancel_at : {std::size_t{1}, std::size_t{10}}) {
        SCOPED_TRACE(cancel_at);
        // The reports are counted per run, so those of the pass before must go. The cancel
        // position stays set until it is reset further down.
        platform.work_reports.clear();
        platform.cancel_at_report = cancel_at;
        click_ok(long_file);
        // Nothing may be reported after the cancelling: the number of reports equals the position
        // at which it was asked for.
        ASSERT_EQ(platform.work_reports.size(), cancel_at);
        // The reading accounts for reports 1 to 8. Position 1 thus falls into the reading, and
        // position 10 is the second report of the rotation.
        EXPECT_EQ(platform.work_reports.back().stage, cancel_at == 1 ? WorkStage::reading : WorkStage::rotating);
        EXPECT_FALSE(platform.work_open) << "the progress window is closed";
        EXPECT_TRUE(platform.errors.empty());
        EXPECT_TRUE(platform.messages.empty());
        // The last results stand, and so does what the page shows of them.
        EXPECT_EQ(memo(page().Memo1), QStringLiteral("1000"));
        EXPECT_EQ(memo(page().Memo2), QStringLiteral("500"));
        EXPECT_EQ(memo(page().Memo3), QStringLiteral("50"));
        EXPECT_EQ(page().Memo2->toolTip(), hint);
        EXPECT_EQ(s().datei_stamm, short_file.substr(0, short_file.size() - 4));
        EXPECT_EQ(s().matrix_groesse, size);
        // Compares the whole object byte by byte, including cells outside the current matrix size.
        // Even a partly written matrix is noticed.
        EXPECT_EQ(std::memcmp(&s().dichte_matrix, &matrix, sizeof matrix), 0);
        EXPECT_TRUE(tabs()->isEnabled());
        EXPECT_TRUE(page().Button1->isEnabled());
        EXPECT_FALSE(page().ProgressBar1->isVisible());
        EXPECT_EQ(platform.busy_depth, 0);
    }

    // Every name the window proposes, and the figure's title, are those of the file of
    // the last results, not of the cancelled one.
    const std::string figure = (folder.path() + QStringLiteral("/abbildung.svg")).toStdString();
    platform.files.push_back(figure);
    // Drops the requests of the runs above, so that the one made by the menu command can be
    // counted and read by itself.
    platform.file_requests.clear();
    child<QAction>("Diagrammspeichern1")->trigger();
    ASSERT_EQ(platform.file_requests.size(), 1u);
    EXPECT_EQ(platform.file_requests[0].proposed_name, short_file.substr(0, short_file.size() - 4) + ".svg");
    std::ifstream saved(figure, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // The angle brackets on both sides make sure that the file name is the whole text of the
    // element and not part of a longer one.
    EXPECT_NE(svg.find(">zwei_kanaele_2000_werte.txt<"), std::string::npos)
        << "the title names the file of the results";
    EXPECT_EQ(svg.find("lang.txt"), std::string::npos) << "the cancelled file is named nowhere";
    click_ok(std::nullopt);
    EXPECT_EQ(platform.file_requests.back().proposed_name, short_file);

    // Not cancelled: the reading reports 8 times, the rotation 3 times, then the counting
    // runs on the page's own bar.
    platform.work_reports.clear();
    // Without this the next run would stop again at the tenth report.
    platform.cancel_at_report.reset();
    click_ok(long_file);
    EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
    // Eight reports of the reading and three of the rotation. Index 7 is therefore the last of the
    // first stage and index 8 the first of the second.
    ASSERT_EQ(platform.work_reports.size(), 11u);
    EXPECT_EQ(platform.work_reports[7].stage, WorkStage::reading);
    EXPECT_EQ(platform.work_reports[8].stage, WorkStage::rotating);
    // The last report of the rotation comes at 196 608 = 3 * 65 536 pairs. The remaining 204 800 -
    // 196 608 = 8 192 pairs are finished without another one.
    EXPECT_EQ(platform.work_reports[10].done, 196608);
    EXPECT_EQ(platform.work_reports[10].total, 204800);
    EXPECT_FALSE(platform.work_open);
    // The three fields follow from the file: 600 000 / 2 = 300 000 pairs, 200 s * 1024 = 204 800
    // evaluated, and 204 800 / 300 000 = 68.27 percent, shown as 68.
    EXPECT_EQ(memo(page().Memo1), QStringLiteral("300000"));
    EXPECT_EQ(memo(page().Memo2), QStringLiteral("204800"));
    EXPECT_EQ(memo(page().Memo3), QStringLiteral("68"));
    EXPECT_EQ(s().datei_stamm, long_file.substr(0, long_file.size() - 4));
}

TEST_F(WindowTest, ComputationEndedByAnErrorGivesOkBackAndHidesTheBar)
{
    // The run calls this when an error ends the counting; the tab strip keeps its state.
    WindowRunView view(page(), tabs(), platform);
    page().Button1->setFocus(Qt::TabFocusReason);
    // The calls follow the order of a run: computation_begins, start with the number of steps,
    // step, then computation_done. The counts may all be zero here, since the test does not look
    // at the result fields.
    view.computation_begins(RunCounts{});
    EXPECT_FALSE(page().Button1->isEnabled());
    view.start(6);
    view.step();
    EXPECT_TRUE(page().ProgressBar1->isVisible());
    view.computation_done(false);
    EXPECT_TRUE(page().Button1->isEnabled());
    // A widget that is disabled loses the focus. Enabling the button again does not bring it back,
    // so the view has to set the focus itself.
    EXPECT_TRUE(page().Button1->hasFocus());
    EXPECT_FALSE(page().ProgressBar1->isVisible());
    // The argument false means that no result was reached. The strip was disabled before and must
    // not be enabled by a failed computation.
    EXPECT_FALSE(tabs()->isEnabled());
}

TEST(ProgressStep, StartsAgainAtTheMinimumPastTheMaximum)
{
    // This test has no window fixture, and a widget may be created only after the application
    // object exists.
    qt_app();
    QProgressBar bar;
    bar.setRange(0, 3);
    // After reset() the bar stands before its minimum and shows no progress. The first step must
    // nevertheless give 1 and not 0.
    bar.reset();
    std::vector<int> values;
    for (int k = 0; k < 5; ++k) {
        progress_step(&bar);
        values.push_back(bar.value());
    }
    // From the maximum 3 the next step goes back to 0 and then on to 1, so the bar keeps moving
    // when there are more steps than its range has.
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 0, 1}));
}

// The file gives 1000 points per second, so a duration of 2 asks for 2000 points where 1000 exist.
// The fields show this as 200 percent before the run is refused, which lets the user see by how
// much the duration is too long.
TEST_F(WindowTest, DurationLongerThanTheFileStopsAfterShowingTheCounts)
{
    fill_all_parameters(QStringLiteral("2"));
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    EXPECT_EQ(platform.message_texts(), std::vector<std::string>{"Meßdauer wurde zu groß gewählt!"});
    EXPECT_EQ(platform.messages[0].kind, MessageKind::error);
    EXPECT_EQ(memo(page().Memo1), QStringLiteral("1000"));
    EXPECT_EQ(memo(page().Memo2), QStringLiteral("2000"));
    EXPECT_EQ(memo(page().Memo3), QStringLiteral("200"));
    EXPECT_FALSE(tabs()->isEnabled());
    EXPECT_EQ(platform.busy_depth, 0);
}

// A file with fewer values than channels: the error box says why the ratio divides by
// zero, as vordalix-cli and the Python module say it; the counts are new, the ratio stays.
TEST_F(WindowTest, AFileWithFewerValuesThanChannelsIsRefusedWithItsCause)
{
    fill_all_parameters();
    // A good run comes first, so that there is a ratio which can be seen to stay.
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_TRUE(platform.errors.empty());
    QTemporaryDir folder;
    const std::string file = folder.path().toStdString() + "/ein_wert.txt";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the run opens it. It holds a header and a single value.
    std::ofstream(file, std::ios::binary) << "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n0.5 \r\n";
    click_ok(file);
    EXPECT_EQ(platform.errors, std::vector<std::string>{"Gleitkommadivision durch Null: die Meßdatei enthält zu "
                                                        "wenige Meßwerte: 1 bei 2 Kanälen, mindestens 2 sind nötig."});
    // One value divided among two channels gives 1 / 2 = 0 whole points, and the ratio would
    // divide by this 0. The 50 below is still that of the good run.
    EXPECT_EQ(memo(page().Memo1), QStringLiteral("0"));
    EXPECT_EQ(memo(page().Memo2), QStringLiteral("500"));
    EXPECT_EQ(memo(page().Memo3), QStringLiteral("50"));
    EXPECT_EQ(platform.busy_depth, 0);
    EXPECT_TRUE(page().Button1->isEnabled());
}

// A cutter diameter of 0 is refused after the file's counts are known: the result fields
// show them, not those of the run before; the last result stays.
TEST_F(WindowTest, ACutterOfDiameterZeroIsRefusedWithTheNewCountsShown)
{
    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_EQ(memo(page().Memo2), QStringLiteral("500"));
    const DensityMatrix matrix = s().dichte_matrix;
    // The longer duration makes the new counts differ from the old ones, 1000 and 100 percent
    // against 500 and 50. With the same duration, stale fields would pass unnoticed.
    type_in(page().Edit9, QStringLiteral("1"));
    type_in(page().Edit6, QStringLiteral("0"));
    // The field check accepts a diameter of 0 without a message; the refusal comes from the run.
    ASSERT_TRUE(platform.messages.empty());
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    EXPECT_EQ(platform.errors, std::vector<std::string>{"Der Fräserdurchmesser darf nicht 0 sein."});
    EXPECT_EQ(memo(page().Memo1), QStringLiteral("1000"));
    EXPECT_EQ(memo(page().Memo2), QStringLiteral("1000"));
    EXPECT_EQ(memo(page().Memo3), QStringLiteral("100"));
    EXPECT_EQ(std::memcmp(&s().dichte_matrix, &matrix, sizeof matrix), 0);
    // The tabs stay enabled because the matrix of the first run is still complete and can be
    // shown.
    EXPECT_TRUE(tabs()->isEnabled());
    EXPECT_TRUE(page().Button1->isEnabled());
}

// An error must undo what the run began: the busy state is left and "OK" can be pressed again. The
// tabs stay disabled, as there has been no result yet.
TEST_F(WindowTest, MissingFileShowsTheErrorBoxAndRestoresTheCursor)
{
    fill_all_parameters();
    click_ok(window_data("gibt_es_nicht.txt"));
    // The box names the file, as vordalix-cli does.
    EXPECT_EQ(platform.errors, std::vector<std::string>{window_data("gibt_es_nicht.txt") + ": Datei nicht gefunden."});
    EXPECT_EQ(platform.busy_depth, 0);
    EXPECT_TRUE(page().Button1->isEnabled());
    EXPECT_FALSE(tabs()->isEnabled());
}

// Files a hostile tester chooses: the run never waits, the error box names the cause,
// the cursor comes back and the tabs stay as they were.
TEST_F(WindowTest, HostileFilesShowTheirCauseInTheErrorBox)
{
    QTemporaryDir folder;
    const std::string pipe = folder.path().toStdString() + "/leitung.txt";
    // Nobody ever writes to this pipe. Opening it for reading in the usual way would block, so the
    // run has to recognize the kind of file beforehand.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string negative = folder.path().toStdString() + "/negativ.txt";
    std::ofstream(negative, std::ios::binary) << "XSCALE = -0.0004\r\nXOFFSET = 0\r\nDATAVAL\r\n1 \r\n2 \r\n";
    // This is the end of the message from the closing quotation mark on. The cases put the opening
    // mark and the path before it.
    const std::string no_file =
        "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden.";
    const struct {
        const char* what;
        std::string file;
        std::string error;
    } cases[] = {
        {"Pipe", pipe, "\"" + pipe + no_file},
        {"Gerät", "/dev/zero", "\"/dev/zero" + no_file},
        {"negatives Abtastintervall", negative,
         "Das Abtastintervall der Meßdatei (XSCALE) ist nicht größer als 0; es gibt keinen Meßpunkt auszuwerten."},
    };
    fill_all_parameters();
    ::alarm(30);
    // If a case did wait after all, the alarm set above would end the whole test program instead
    // of letting it hang.
    for (const auto& f : cases) {
        SCOPED_TRACE(f.what);
        platform.errors.clear();
        click_ok(f.file);
        EXPECT_EQ(platform.errors, std::vector<std::string>{f.error});
        EXPECT_EQ(platform.busy_depth, 0);
        EXPECT_TRUE(page().Button1->isEnabled());
        EXPECT_FALSE(tabs()->isEnabled());
    }
    ::alarm(0);
}

// After a run, completed or refused, the focus is back on "OK": a second Space starts
// the next run instead of unticking the channel box that would otherwise have the focus.
TEST_F(WindowTest, AfterARunTheFocusIsWhereItWasBefore)
{
    fill_all_parameters();
    // The three ways in which a run can end: completed, stopped by an error, and cancelled in the
    // file dialog.
    const std::vector<std::optional<std::string>> files = {window_data("zwei_kanaele_2000_werte.txt"),
                                                           window_data("gibt_es_nicht.txt"), std::nullopt};
    for (const auto& file : files) {
        SCOPED_TRACE(file.value_or("abgebrochen"));
        page().Button1->setFocus(Qt::TabFocusReason);
        // The file is queued by hand, because the run is started with the space bar here and not
        // through click_ok.
        platform.files.push_back(file);
        QTest::keyClick(page().Button1, Qt::Key_Space);
        QApplication::processEvents();
        // On failure the name of the widget that has the focus instead is printed, or "niemand" if
        // there is none.
        EXPECT_TRUE(page().Button1->hasFocus())
            << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString()
                                                       : std::string("niemand"));
        EXPECT_TRUE(page().CheckBox1->isChecked());
    }
    // Each press of the space bar must have reached the button and opened its dialog. Otherwise
    // the focus checks could pass without any run.
    EXPECT_EQ(platform.file_requests.size(), 3u);
}

// The window cannot be made smaller than designed, where labels would be clipped.
TEST_F(WindowTest, TheDesignedSizeIsTheMinimum)
{
    const QSize designed(653, 579);
    EXPECT_EQ(form->minimumSize(), designed);
    // Asks for less than the minimum in both directions; the window has to stay at 653 by 579 or
    // above.
    form->resize(400, 300);
    QApplication::processEvents();
    EXPECT_GE(form->width(), designed.width());
    EXPECT_GE(form->height(), designed.height());
}

// "&Diagramm speichern unter...": before a run it says there is no diagram; after one it
// offers SVG, PDF and PNG and writes the figure in the format of the chosen name.
TEST_F(WindowTest, DiagramSavedAsAFigure)
{
    QAction* save_as = child<QAction>("Diagrammspeichern1");
    ASSERT_NE(save_as, nullptr);
    // The command stays available before a run. It answers with a message and must not ask for a
    // file name first.
    save_as->trigger();
    EXPECT_EQ(platform.message_texts(), std::vector<std::string>{message_text::no_diagram()});
    EXPECT_TRUE(platform.file_requests.empty());

    fill_all_parameters();
    const std::string messdatei = window_data("zwei_kanaele_2000_werte.txt");
    click_ok(messdatei);
    ASSERT_TRUE(tabs()->isEnabled());
    QTemporaryDir folder;
    // Each case pairs a name with the bytes its format begins with. The content is tested because
    // the ending alone would not show that the right format was written.
    const struct {
        std::string name;
        std::string begin;
    } cases[] = {{"abbildung.svg", "<?xml"}, {"abbildung.pdf", "%PDF-"}, {"abbildung.png", "\x89PNG"}};
    for (const auto& f : cases) {
        const std::string target = folder.path().toStdString() + "/" + f.name;
        platform.files.push_back(target);
        save_as->trigger();
        std::ifstream file(target, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Searching backwards from position 0 can match at the very beginning only, so this tests
        // for a prefix without scanning the file.
        EXPECT_EQ(bytes.rfind(f.begin, 0), 0u) << f.name;
        // Each names the measurement file's SHA-256 in its metadata (SVG, PNG in plain text).
        if (!f.name.ends_with(".pdf")) {
            EXPECT_NE(bytes.find(sha256_hex(read_file_bytes(messdatei))), std::string::npos) << f.name;
        }
    }
    // The reference is used before the next trigger, because a further request may move the stored
    // ones.
    const FileDialogRequest& request = platform.file_requests.back();
    EXPECT_EQ(request.filter, figure_filter);
    EXPECT_EQ(request.default_extension, "svg");
    EXPECT_EQ(request.proposed_name, s().datei_stamm + ".svg");

    platform.messages.clear();
    // The ending is recognized as unknown only after the dialog has returned the name. The user
    // gets a message about the format, and no error is raised.
    platform.files.push_back(folder.path().toStdString() + "/abbildung.jpg");
    save_as->trigger();
    EXPECT_EQ(platform.message_texts(), std::vector<std::string>{message_text::unknown_picture_format()});
    EXPECT_TRUE(platform.errors.empty());
}

// The figure's save dialog offers German and English labels for each format, at first the
// SVG in the messages' language, then the choice made last: the filter chosen gives the
// figure's texts and separator.
TEST_F(WindowTest, TheFigureDialogChoosesAndKeepsTheFiguresLanguage)
{
    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_TRUE(tabs()->isEnabled());
    QTemporaryDir folder;
    const std::string target = folder.path().toStdString() + "/abbildung.svg";
    // Saves once with the given filter and returns the text of the file. The target is the same in
    // every call and is overwritten, so the result belongs to the latest save.
    auto saved = [&](std::size_t filter) {
        platform.files.push_back(target);
        platform.chosen_filters.push_back(filter);
        child<QAction>("Diagrammspeichern1")->trigger();
        std::ifstream file(target, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    const std::string english = saved(1);
    // The request records the filter offered when the dialog opened, not the one chosen in it. A
    // choice is therefore seen in the request of the following save: 0, then 1, then 4.
    EXPECT_EQ(platform.file_requests.back().selected_filter, 0u) << "German settings offer German labels";
    EXPECT_NE(english.find(">Force component 1 in N</text>"), std::string::npos);
    EXPECT_EQ(english.find("Kraftkomponente"), std::string::npos);
    // Filters 0 and 4 give German labels, 1 and 5 English ones. The figure can still be read as
    // SVG text here, since the ending of the name decides the format.
    const std::string german = saved(4);
    EXPECT_EQ(platform.file_requests.back().selected_filter, 1u) << "the last choice is offered again";
    EXPECT_NE(german.find(">Kraftkomponente 1 in N</text>"), std::string::npos);
    saved(0);
    EXPECT_EQ(platform.file_requests.back().selected_filter, 4u);
    EXPECT_EQ(figure_language_of_filter(5), Language::english);
}

// "&Tabelle speichern unter...": before a run it says there is no matrix; after one it
// writes the CSV table in the form of the filter chosen, German spreadsheets first, under
// the name chosen; cancelling writes nothing, and a failed write leaves the old file.
// An input/output error of a file the window writes names the file in the error box, as
// vordalix-cli names it: a folder that does not exist, a file the system refuses.
TEST_F(WindowTest, FileErrorsInTheErrorBoxNameTheirFile)
{
    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_TRUE(tabs()->isEnabled());
    QTemporaryDir folder;
    const std::string missing_folder = folder.path().toStdString() + "/gibt_es_nicht";
    // Two cases fail by themselves because the folder is missing. The third has a usable folder
    // and gets its error from the hook.
    const struct {
        const char* action;
        std::string file;
        int fault;  // the errno of the file's creation; 0: none
        std::string error;
    } cases[] = {
        {"Tabellespeichern1", missing_folder + "/tabelle.csv", 0, ": Ungültiger Dateiname."},
        {"Diagrammspeichern1", missing_folder + "/abbildung.svg", 0, ": Ungültiger Dateiname."},
        {"Tabellespeichern1", folder.path().toStdString() + "/tabelle.csv", EACCES, ": Dateizugriff verweigert."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform.errors.clear();
        // The hook returns an errno for the call "create" and 0, meaning no fault, for other
        // calls. The value is captured by copy, so the hook does not depend on the loop variable.
        set_write_fault_hook_for_testing(
            [fault = c.fault](std::string_view call) { return call == "create" ? fault : 0; });
        platform.files.push_back(c.file);
        child<QAction>(c.action)->trigger();
        // The hook lies outside the window and would go on acting on later writes, so it is taken
        // away as soon as the command has run.
        set_write_fault_hook_for_testing({});
        EXPECT_EQ(platform.errors, std::vector<std::string>{c.file + c.error});
        // A failed save must not leave an empty or half-written file under the chosen name.
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

TEST_F(WindowTest, TableSavedInBothCsvForms)
{
    QAction* save_as = child<QAction>("Tabellespeichern1");
    ASSERT_NE(save_as, nullptr);
    EXPECT_EQ(save_as->text(), QStringLiteral("&Tabelle speichern unter..."));
    save_as->trigger();
    EXPECT_EQ(platform.message_texts(), std::vector<std::string>{message_text::no_table()});
    EXPECT_TRUE(platform.file_requests.empty());
    platform.messages.clear();

    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_TRUE(tabs()->isEnabled());
    // The option of the matrix does not change the table: it holds counts and percentages.
    form->Form3()->CheckBox2->setChecked(true);
    // The run has already made a request of its own. Counting from here leaves exactly the two
    // requests of the saves.
    const std::size_t requests_before = platform.file_requests.size();
    QTemporaryDir folder;
    const std::string german = folder.path().toStdString() + "/tabelle.de.csv";
    const std::string analysis = folder.path().toStdString() + "/tabelle.csv";
    const struct {
        std::string name;
        std::size_t filter;
        CsvForm form;
    } cases[] = {{german, 0, CsvForm::german}, {analysis, 1, CsvForm::analysis}};
    for (const auto& c : cases) {
        platform.files.push_back(c.name);
        platform.chosen_filters.push_back(c.filter);
        save_as->trigger();
        // The expected text comes from the same matrix and the chosen form, so this shows that the
        // filter picks the form and that the file holds the text unchanged. The literal header
        // lines below check the form itself.
        EXPECT_EQ(file_content(c.name), csv_text(s(), c.form)) << c.name;
    }
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_TRUE(platform.messages.empty());
    // The header is 44 characters long, and the 45th is the carriage return. Including it checks
    // that the lines end with "\r\n" and that no further column follows.
    EXPECT_EQ(file_content(german).substr(0, 45), "\"klasse_1_N\";\"klasse_2_N\";\"anzahl\";\"prozent\"\r");
    EXPECT_EQ(file_content(analysis).substr(0, 37), "klasse_1_N,klasse_2_N,anzahl,prozent\r");

    ASSERT_EQ(platform.file_requests.size(), requests_before + 2);
    const FileDialogRequest& request = platform.file_requests.back();
    EXPECT_EQ(request.filter, "CSV-Tabelle für LibreOffice Calc und Excel (*.csv)|*.csv|"
                              "CSV-Tabelle für pandas, R und MATLAB (*.csv)|*.csv");
    EXPECT_EQ(request.default_extension, "csv");
    EXPECT_EQ(request.proposed_name, s().datei_stamm + ".de.csv");

    // Cancelled: nothing written.
    const std::string before = file_content(german);
    // Changes one count, so that a table written now would differ from the old file. Without this
    // an unwanted write of the same content could not be noticed.
    s().dichte_matrix(2, 2) += 1;
    // No file name is queued, which stands for a cancelled dialog.
    save_as->trigger();
    EXPECT_EQ(file_content(german), before);

    // A folder in the way of the file: the error box, and nothing beside it.
    const std::string blocked = folder.path().toStdString() + "/ordner.csv";
    std::filesystem::create_directory(blocked);
    platform.files.push_back(blocked);
    save_as->trigger();
    EXPECT_EQ(platform.errors.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    // The three entries are the two tables and the folder ordner.csv. A temporary file left behind
    // by the failed save would make it four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              3);
    EXPECT_EQ(platform.busy_depth, 0);
}

// The figure with the largest count of grey levels the field takes: drawn at once, with
// the levels grouped into a few legend rows.
// "Protokoll speichern unter..." records the last run with every result saved since, each
// with the SHA-256 of its file, and the command line reproduces every one of them, the
// PDF included (its date is the record's).
TEST_F(WindowTest, RecordNamesTheSavedResultsAndReproduces)
{
    QAction* save_record = child<QAction>("Protokollspeichern1");
    ASSERT_NE(save_record, nullptr);
    save_record->trigger();
    EXPECT_EQ(platform.message_texts(), std::vector<std::string>{message_text::no_record()});
    platform.messages.clear();

    fill_all_parameters();
    QTemporaryDir folder;
    const std::string messdatei = folder.path().toStdString() + "/messung.txt";
    // The measurement file is copied so that input, results and record stand in one folder and the
    // stem points there.
    write_file_replacing(messdatei, read_file_bytes(window_data("zwei_kanaele_2000_werte.txt")));
    click_ok(messdatei);
    ASSERT_TRUE(tabs()->isEnabled());
    const std::string csv = folder.path().toStdString() + "/messung.de.csv";
    const std::string pdf = folder.path().toStdString() + "/messung.pdf";
    // The record lists the results in the order in which they were saved, so the table comes first
    // and the PDF second in the checks below.
    platform.files.push_back(csv);
    child<QAction>("Tabellespeichern1")->trigger();
    platform.files.push_back(pdf);
    child<QAction>("Diagrammspeichern1")->trigger();
    const std::string record_file = folder.path().toStdString() + "/messung.vordalix.json";
    platform.files.push_back(record_file);
    save_record->trigger();
    ASSERT_TRUE(platform.messages.empty()) << platform.message_texts()[0];
    EXPECT_EQ(platform.file_requests.back().proposed_name, s().datei_stamm + ".vordalix.json");

    const RunRecord r = read_record(read_file_bytes(record_file), "messung.vordalix.json");
    EXPECT_EQ(r.program, "vordalix");
    EXPECT_EQ(r.input_name, messdatei);
    EXPECT_EQ(r.input_sha256, sha256_hex(read_file_bytes(messdatei)));
    ASSERT_EQ(r.outputs.size(), 2u);
    // The kind holds the whole compound ending, which keeps the German form of the table apart
    // from the plain "csv".
    EXPECT_EQ(r.outputs[0].kind, "de.csv");
    EXPECT_EQ(r.outputs[0].sha256, sha256_hex(read_file_bytes(csv)));
    EXPECT_EQ(r.outputs[1].kind, "pdf");
    EXPECT_EQ(r.outputs[1].sha256, sha256_hex(read_file_bytes(pdf)));

    // The command runs in the record's folder, because the record is named without a path. German
    // is set as the language to match the results of the window, and both output streams go to a
    // log that is printed on failure.
    const std::string command = "cd '" + folder.path().toStdString()
                                + "' && LANG=de_DE.UTF-8 '" VORDALIX_CLI
                                  "' reproduce messung.vordalix.json >reproduce.log 2>&1";
    // The value is a wait status and no exit code. A program ended by a signal has no exit code
    // and counts as -1, so it cannot be taken for a success.
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
        << read_file_bytes(folder.path().toStdString() + "/reproduce.log");
}

TEST_F(WindowTest, FigureWithTheLargestGreyLevelCountHasAFewLegendRows)
{
    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_TRUE(tabs()->isEnabled());
    // 2147483647 is 2^31 - 1, the largest signed 32-bit number. A legend row for each level would
    // be impossible at this size.
    child<QComboBox>("ComboBox3")->setEditText(QStringLiteral("2147483647"));
    QTemporaryDir folder;
    const std::string target = folder.path().toStdString() + "/abbildung.svg";
    platform.files.push_back(target);
    child<QAction>("Diagrammspeichern1")->trigger();
    EXPECT_TRUE(platform.errors.empty());
    std::ifstream file(target, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const test::SvgLegend legend = test::svg_legend(svg);
    // A legend that could not be read would make the row counts meaningless, so the test ends here
    // in that case.
    ASSERT_EQ(legend.xml_error, "");
    EXPECT_TRUE(legend.grouped);
    EXPECT_GE(legend.rows, 1);
    EXPECT_LE(legend.rows, 12);
}

// The read-only result fields take the focus with Tab and show it with their text cursor.
TEST_F(WindowTest, ResultFieldsShowTheFocus)
{
    for (QPlainTextEdit* memo : {page().Memo1, page().Memo2, page().Memo3}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        EXPECT_TRUE(memo->isReadOnly());
        // A read-only field shows a text cursor only if its text can be selected with the
        // keyboard.
        EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        // The policy may contain more than the Tab flag, as focus by mouse click, so the flag is
        // masked out before the comparison.
        EXPECT_EQ(memo->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
}

TEST_F(WindowTest, TablePageShowsTheClassValuesOfTheRunInItsFixedRowAndColumn)
{
    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_TRUE(tabs()->isEnabled());
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(notebook()->currentIndex(), 1);
    auto* grid = child<QTableView>("StringGrid1");
    ASSERT_NE(grid, nullptr);
    // The cast is not checked at run time: the grid of this page must keep a DensityTableModel.
    const auto& model = static_cast<const DensityTableModel&>(*grid->model());
    // Five classes from -10 to 10 in steps of 5, and one for the fixed row or column.
    ASSERT_EQ(model.size(), 6);
    QStringList row0, column0;
    for (int k = 0; k < 6; ++k) {
        // The arguments are the column and then the row. The first line therefore runs along the
        // top row and the second down the left column.
        row0 << model.cell_text(k, 0);
        column0 << model.cell_text(0, k);
    }
    EXPECT_EQ(row0.join(QLatin1Char(' ')), QStringLiteral("0 -10 -5 0 5 10"));
    // The classes rise to the right but fall downwards, so that the table is oriented like a
    // diagram with its vertical axis pointing up. The corner cell shows 0.
    EXPECT_EQ(column0.join(QLatin1Char(' ')), QStringLiteral("0 10 5 0 -5 -10"));
    // The view's own sections begin with the first class, while cell_text counts the fixed row and
    // column too. Section 0 corresponds to index 1 there.
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("-10"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("10"));
    // The body holds the counts of the run, all 500 pairs of it.
    const auto shows = [&](const DensityMatrix& m) {
        // The cells are numbered from 0 and the matrix from 1, hence the + 1 in both indices.
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r)
                if (model.cell_text(c, r) != QString::fromStdString(real_to_text(m(c + 1, r + 1))))
                    return false;
        return true;
    };
    EXPECT_TRUE(shows(s().dichte_matrix));
    // Adds up the counts alone: index 1 holds the class values in both directions and is left out.
    // The sum can be compared exactly, as whole numbers of this size have an exact value in a
    // float.
    Single sum = 0;
    for (Integer i = 2; i <= 6; ++i)
        for (Integer j = 2; j <= 6; ++j)
            sum += s().dichte_matrix(i, j);
    EXPECT_EQ(sum, 500.0f);

    // A change of the option shows only at the next switch to the page.
    form->Form3()->CheckBox2->setChecked(true);
    // The page is already the current one, so the tab strip reports no change and the table is not
    // built again.
    tabs()->setCurrentIndex(1);
    EXPECT_TRUE(shows(s().dichte_matrix));
    // Leaving the page and coming back makes a real change, and the table is built with the option
    // as it is now.
    tabs()->setCurrentIndex(0);
    tabs()->setCurrentIndex(1);
    EXPECT_TRUE(shows(s().dichte_matrix_normiert));
    // Makes sure that the two matrices differ in their texts. If they were equal, the checks of
    // the option would prove nothing.
    EXPECT_FALSE(shows(s().dichte_matrix));
}

TEST_F(WindowTest, DiagramTabShowsThePaintBoxAndItsLists)
{
    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    tabs()->setCurrentIndex(2);
    EXPECT_EQ(notebook()->currentIndex(), 2);
    auto* paint_box = child<QWidget>("PaintBox1");
    ASSERT_NE(paint_box, nullptr);
    // The drawing area has a fixed size of its own, independent of the window's.
    EXPECT_EQ(paint_box->size(), QSize(535, 525));
    auto* grey_levels = child<QComboBox>("ComboBox3");
    auto* scaling = child<QComboBox>("ComboBox4");
    ASSERT_NE(grey_levels, nullptr);
    ASSERT_NE(scaling, nullptr);
    EXPECT_EQ(grey_levels->currentText(), QStringLiteral("8"));
    EXPECT_EQ(grey_levels->count(), 8);
    EXPECT_EQ(grey_levels->toolTip(),
              QStringLiteral("Maximal 256 Graustufen darstellbar. Aenderung der Vorgabewerte führt zur Farbausgabe"));
    EXPECT_EQ(scaling->currentText(), QStringLiteral("Automatisch"));
    EXPECT_EQ(scaling->count(), 11);
    EXPECT_EQ(scaling->itemText(10), QStringLiteral("jedes 10."));
    EXPECT_EQ(scaling->toolTip(), QStringLiteral("Intervallgröße der Achsenbeschriftung"));
    EXPECT_TRUE(grey_levels->isEditable());
    EXPECT_TRUE(scaling->isEditable());
    // The caption is read through the property system, so the test does not depend on the class
    // used for the label.
    EXPECT_EQ(child<QWidget>("Label24")->property("text").toString(), QStringLiteral("Anzahl Graustufen"));
    EXPECT_EQ(child<QWidget>("Label25")->property("text").toString(), QStringLiteral("Skalierung"));
}

TEST_F(WindowTest, TableBuiltWithTooManyClassesKeepsThePageAndSaysSo)
{
    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    // The size is set directly in the state, without a run. This tests the limit of the table
    // alone, which is applied when the page is built.
    s().matrix_groesse = 250;
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(notebook()->currentIndex(), 1);
    EXPECT_EQ(platform.message_texts(), std::vector<std::string>{message_text::table_cut()});
    const auto* grid = child<QTableView>("StringGrid1");
    // The table stops at 201 rows and columns, the fixed one and 200 classes, instead of the 250
    // asked for. The page is still shown, and the message tells the user that it was cut.
    EXPECT_EQ(static_cast<const DensityTableModel&>(*grid->model()).size(), 201);
}

// Adds the exit command to the fixture with the parameter file. The question is answered while
// quit() runs, so a test queues its answer before it and reads the effects right after it.
class ExitQuestion : public WithParameterFile {
protected:
    void quit() { child<QAction>("Beenden1")->trigger(); }
};

// A parameter file that is a pipe is refused without waiting; one whose range is reversed
// loads (the field checks are not run by a load), and the run then refuses it before the
// measurement file is read.
TEST_F(ExitQuestion, HostileParameterFilesAreRefusedWithTheirCause)
{
    // The folder must exist before the pipe can be created in it.
    std::filesystem::create_directories(config.path().toStdString() + "/vordalix");
    ASSERT_EQ(::mkfifo(parameter_file().c_str(), 0600), 0);
    ::alarm(20);
    // The alarm around this call ends the test program if the loading waits for a writer on the
    // pipe.
    child<QAction>("Parametereinlesen1")->trigger();
    ::alarm(0);
    EXPECT_EQ(platform.errors, std::vector<std::string>{
                                   "\"" + parameter_file()
                                   + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann "
                                     "nicht gelesen werden."});
    // The pipe has to go before an ordinary file can be written under the same name.
    std::filesystem::remove(parameter_file());

    std::ifstream sample_file(std::string(VORDALIX_TEST_DATA) + "/cli/parameter.val", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(sample_file)), std::istreambuf_iterator<char>());
    // A value stands on the line below its name, with a blank in the place of a minus sign. Each
    // replacement is as long as the text it replaces, so the layout of the file does not change.
    const std::string min = "dichte_min\r\n-5", max = "dichte_max\r\n 5";
    // If the sample no longer contained this text, find would give npos and replace would throw.
    // The test would then fail here and not go on with an unreversed range.
    text.replace(text.find(min), min.size(), "dichte_min\r\n 5");
    text.replace(text.find(max), max.size(), "dichte_max\r\n-5");
    std::ofstream(parameter_file(), std::ios::binary) << text;
    platform.errors.clear();
    child<QAction>("Parametereinlesen1")->trigger();
    EXPECT_TRUE(platform.errors.empty());
    // The load accepts a lower bound of 5 and an upper bound of -5 and reports the parameters as
    // ready. The refusal below therefore has to come from the run.
    ASSERT_TRUE(s().parameter_ok);
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    EXPECT_EQ(platform.errors,
              std::vector<std::string>{"Die untere Grenze des Dichtebereichs liegt über der oberen; es "
                                       "gibt keine Klasse auszuwerten."});
    // The field is still empty, which shows that the run stopped before it counted the points of
    // the file.
    EXPECT_EQ(memo(page().Memo1), QString());
    EXPECT_FALSE(tabs()->isEnabled());
}

// A long value the program puts into a narrow field shows from its first character: the
// sign and the first digits stay in sight (after a load, and in the mirrored bound).
TEST_F(ExitQuestion, TextsTheProgramSetsShowFromTheirFirstCharacter)
{
    std::filesystem::create_directories(config.path().toStdString() + "/vordalix");
    std::filesystem::copy_file(std::string(VORDALIX_TEST_DATA) + "/samples/versuch1.val", parameter_file());
    child<QAction>("Parametereinlesen1")->trigger();
    for (QLineEdit* edit : {page().edit1, page().edit2, page().edit3, page().Edit5, page().Edit6, page().Edit7,
                            page().Edit8, page().Edit9, page().ComboBox1->lineEdit(), page().ComboBox2->lineEdit()}) {
        SCOPED_TRACE(edit->objectName().toStdString() + " " + edit->text().toStdString());
        // A line edit scrolls to keep its cursor in sight. With the cursor at the end, a long
        // value would show its last digits and hide its sign.
        EXPECT_EQ(edit->cursorPosition(), 0);
    }
    EXPECT_EQ(page().edit1->text().left(1), QStringLiteral("-"));

    // Leaving "bis" with Tab mirrors it into "von", which the focus does not enter.
    type_in(page().edit2, QStringLiteral("0,3"));
    EXPECT_EQ(page().edit1->text(), QStringLiteral("-0,300000000000182"));
    EXPECT_EQ(page().edit1->cursorPosition(), 0);
}

// "vordalix FILE" (a file manager's "Öffnen mit"): the parameter file is loaded, then
// FILE is evaluated without the open dialog; without parameters the same refusal as "OK".
TEST_F(ExitQuestion, StartedWithAFileEvaluatesItWithTheParameterFile)
{
    const std::string file = window_data("zwei_kanaele_2000_werte.txt");
    // No parameter file exists yet. Two messages follow in this order: the load fails, and the run
    // then finds the parameters incomplete.
    form->start_with_file(file);
    EXPECT_EQ(platform.message_texts(),
              (std::vector<std::string>{"Die Datei \"default.val\" konnte nicht geladen werden!",
                                        "Nicht genügend Parameter"}));
    EXPECT_FALSE(tabs()->isEnabled());

    platform.messages.clear();
    std::filesystem::create_directories(config.path().toStdString() + "/vordalix");
    std::ifstream sample_file(std::string(VORDALIX_TEST_DATA) + "/cli/parameter.val", std::ios::binary);
    // Copies the sample byte for byte. The stream is closed at the end of the statement, so the
    // file is complete when the window loads it.
    std::ofstream(parameter_file(), std::ios::binary) << sample_file.rdbuf();
    form->start_with_file(file);
    EXPECT_TRUE(platform.messages.empty()) << platform.message_texts().front();
    EXPECT_TRUE(platform.errors.empty());
    // The name comes from the caller, so the open dialog must not appear in either of the two
    // starts.
    EXPECT_TRUE(platform.file_requests.empty());
    EXPECT_TRUE(tabs()->isEnabled());
    EXPECT_EQ(memo(page().Memo1), QStringLiteral("1000"));
    EXPECT_EQ(s().datei_stamm, file.substr(0, file.size() - 4));
}

// Files dropped on the window: the drop is accepted and finished before anything is
// evaluated (a message box of the run must not keep the file manager waiting); right
// after it the first file is evaluated as if chosen after "OK"; with several the user is
// told that only the first counts.
TEST_F(WindowTest, DroppedFilesAreAcceptedAtOnceAndTheFirstIsEvaluatedAfter)
{
    fill_all_parameters();
    const std::string first = window_data("zwei_kanaele_2000_werte.txt");
    const std::string missing = window_data("gibt_es_nicht.txt");
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> messages;
        std::size_t errors;
    };
    // One good file, a good one with a missing one after it, and a missing one alone. In the
    // second case the missing file causes no error, because the run does not touch it.
    const Case cases[] = {
        {{first}, {}, 0},
        {{first, missing}, {several_files_text(2, first)}, 0},
        {{missing}, {}, 1},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.files.size());
        platform.messages.clear();
        platform.errors.clear();
        // Clears the count of the pass before, so that a value seen later belongs to this drop.
        page().Memo1->setPlainText(QString());
        QList<QUrl> urls;
        for (const std::string& d : f.files)
            urls << QUrl::fromLocalFile(QString::fromStdString(d));
        QMimeData in_data;
        in_data.setUrls(urls);
        // A real drag first enters the window and is accepted there before the drop comes. The
        // events hold a pointer to the data, which therefore has to live as long as they do.
        QDragEnterEvent into(QPoint(10, 10), Qt::CopyAction, &in_data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &into);
        EXPECT_TRUE(into.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &in_data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        // Right after the drop nothing may have happened yet: no message, no error and no count.
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(platform.errors.empty());
        EXPECT_EQ(memo(page().Memo1), QString());
        // Lets the queued evaluation run. What is checked from here on is its effect, not that of
        // the drop event.
        QCoreApplication::processEvents();
        EXPECT_EQ(platform.message_texts(), f.messages);
        EXPECT_EQ(platform.errors.size(), f.errors);
        // For the missing file there is no result to compare, and the tabs keep the state of the
        // runs before.
        if (f.errors == 0) {
            EXPECT_TRUE(tabs()->isEnabled());
            EXPECT_EQ(memo(page().Memo1), QStringLiteral("1000"));
        }
    }
    EXPECT_TRUE(platform.file_requests.empty());
}

// A file named from outside the dialogs (the command line, a drop) is named in the error
// box, as vordalix-cli names it; a folder is said to be no regular file.
TEST_F(ExitQuestion, AFileFromOutsideIsNamedInTheErrorBox)
{
    std::filesystem::create_directories(config.path().toStdString() + "/vordalix");
    std::ifstream sample_file(std::string(VORDALIX_TEST_DATA) + "/cli/parameter.val", std::ios::binary);
    std::ofstream(parameter_file(), std::ios::binary) << sample_file.rdbuf();
    QTemporaryDir folder;
    const std::string missing = folder.path().toStdString() + "/nope.txt";
    const std::string directory = folder.path().toStdString() + "/ordner.txt";
    std::filesystem::create_directory(directory);
    // The prefix with the path comes from naming the file in the box. The folder's path appears
    // twice, as the cause quotes it again.
    const struct {
        const char* what;
        std::string file;
        std::string error;
    } cases[] = {
        {"fehlt", missing, missing + ": Datei nicht gefunden."},
        {"Ordner", directory,
         directory + ": \"" + directory
             + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden."},
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.what);
        platform.errors.clear();
        // The start with a file and the drop below must give the same text, so each case goes both
        // ways with the same expectation.
        form->start_with_file(f.file);
        EXPECT_EQ(platform.errors, std::vector<std::string>{f.error}) << "started with the file";

        platform.errors.clear();
        QMimeData in_data;
        in_data.setUrls({QUrl::fromLocalFile(QString::fromStdString(f.file))});
        QDragEnterEvent into(QPoint(10, 10), Qt::CopyAction, &in_data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &into);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &in_data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QCoreApplication::processEvents();  // the drop's evaluation runs just after it
        EXPECT_EQ(platform.errors, std::vector<std::string>{f.error}) << "dropped";
        EXPECT_FALSE(tabs()->isEnabled());
        EXPECT_EQ(platform.busy_depth, 0);
    }
    EXPECT_TRUE(platform.file_requests.empty());
}

// Whatever the measurement file's name, the names the window proposes for its results
// stand beside it: the figure, the three text layouts and the copy command's metafile.
TEST_F(WindowTest, ProposedNamesStandBesideTheMeasurementFile)
{
    fill_all_parameters();
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString();
    struct Case {
        std::string input;
        std::string stem;
    };
    // The cases cover a name without an ending, a leading dot that begins no ending although the
    // folder's name has a dot too, two dots of which the last one counts, and an ending of five
    // characters. Cutting off a fixed four characters would fail for three of them.
    const Case cases[] = {
        {"/sub/abc", "/sub/abc"},
        {"/dir.x/.hidden", "/dir.x/.hidden"},
        {"/probe.v2.txt", "/probe.v2"},
        {"/probe.text", "/probe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::filesystem::create_directories(std::filesystem::path(base + c.input).parent_path());
        std::filesystem::copy_file(window_data("zwei_kanaele_2000_werte.txt"), base + c.input);
        click_ok(base + c.input);
        ASSERT_TRUE(tabs()->isEnabled());
        // Removes the request made by "OK", so that only the proposals for the results are
        // collected.
        platform.file_requests.clear();

        // The dialogs are cancelled, since their proposed names are all that is compared. Each
        // dialog uses up one queued answer.
        platform.files.push_back(std::nullopt);
        child<QAction>("Diagrammspeichern1")->trigger();
        for (QCheckBox* box : {form->Form2()->CheckBox1, form->Form2()->CheckBox3, form->Form2()->CheckBox4}) {
            box->setChecked(true);
            platform.files.push_back(std::nullopt);
            form->Form2()->Button1->click();
            // The box is unticked again, so the next click asks for one layout alone and the order
            // of the names stays that of the boxes.
            box->setChecked(false);
        }
        std::vector<std::string> proposed;
        for (const FileDialogRequest& request : platform.file_requests)
            proposed.push_back(request.proposed_name);
        const std::string stem = base + c.stem;
        EXPECT_EQ(proposed, (std::vector<std::string>{stem + ".svg", stem + ".mlg", stem + ".mmm", stem + ".mmo"}));

        // The copy command asks for no name: with this option ticked and the diagram page in front
        // it writes the metafile under the stem directly.
        form->Form3()->CheckBox6->setChecked(true);
        tabs()->setCurrentIndex(2);
        child<QAction>("Kopieren1")->trigger();
        EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
        EXPECT_TRUE(std::filesystem::is_regular_file(stem + ".wmf"));
        // Goes back to the first page, so that the next pass starts from the same place and its
        // switch to the diagram is a real change.
        tabs()->setCurrentIndex(0);
    }
}

// A name shown in a box pictures its control bytes, so that it cannot break the text.
TEST(SeveralFilesText, ShowsControlBytesOfTheNameAsPictures)
{
    // The line feed, the carriage return and the escape character each become one visible sign.
    // The "[2J" after the escape stays as harmless-looking ordinary text.
    EXPECT_EQ(several_files_text(2, "a\nb\rc\x1b[2Jd.txt"),
              "Es wurden 2 Dateien abgelegt; ausgewertet wird nur die erste: a␊b␍c␛[2Jd.txt");
}

TEST_F(ExitQuestion, AsksWithJaNeinAbbrechen)
{
    quit();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::confirmation);
    EXPECT_EQ(platform.messages[0].text,
              "Möchten Sie die eingebenen Parameter beim Beenden des Programmes abspeichern?");
    EXPECT_EQ(platform.messages[0].buttons, Buttons::yes_no_cancel);
}

TEST_F(ExitQuestion, JaSavesTheParametersAndEnds)
{
    type_in(page().edit1, QStringLiteral("-500"));
    platform.answers.push_back(Answer::yes);
    quit();
    EXPECT_EQ(quits, 1);
    const std::string text = file_content(parameter_file());
    // The number -500 is written as a mantissa with 14 decimals and an exponent of four digits: -5
    // * 10^2. The line ends are part of the comparison.
    EXPECT_NE(text.find("dichte_min\r\n-5.00000000000000E+0002\r\n"), std::string::npos) << text;
    // The first name with its line end takes 17 + 2 characters and the value 4 + 2, together 25.
    // This fixes the start of the file and the spelling of a ticked box.
    EXPECT_EQ(text.substr(0, 25), "CheckBox1.checked\r\nTRUE\r\n");
}

// "Ja" with fields never filled writes the zeros as described, but the good file they
// replace stays as default.val.bak, from which it can be copied back.
TEST_F(ExitQuestion, JaWithFieldsNeverFilledKeepsTheReplacedFileAsBak)
{
    std::filesystem::create_directories(config.path().toStdString() + "/vordalix");
    const std::string good = std::string(VORDALIX_TEST_DATA) + "/samples/versuch1.val";
    std::filesystem::copy_file(good, parameter_file());
    platform.answers.push_back(Answer::yes);
    quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(platform.errors.empty());
    const std::string text = file_content(parameter_file());
    // A value that is not negative has a blank where the minus sign would stand.
    EXPECT_NE(text.find("dichte_schrittweite\r\n 0.00000000000000E+0000\r\n"), std::string::npos) << text;
    // The copy must equal the replaced file byte for byte, or it could not serve to restore the
    // parameters.
    EXPECT_EQ(file_content(parameter_file() + ".bak"), file_content(good));
}

TEST_F(ExitQuestion, NeinEndsWithoutWriting)
{
    platform.answers.push_back(Answer::no);
    quit();
    EXPECT_EQ(quits, 1);
    // The folder was empty before, so an existing file could only come from an unwanted save.
    EXPECT_FALSE(std::filesystem::exists(parameter_file()));
}

TEST_F(ExitQuestion, AbbrechenGoesOn)
{
    platform.answers.push_back(Answer::cancel);
    quit();
    // Cancelling stops the exit itself and not just the saving: nothing is written and the window
    // stays open.
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(std::filesystem::exists(parameter_file()));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ExitQuestion, FailedSaveShowsTheErrorAndDoesNotEnd)
{
    // A file where the folder of the parameter file should be: it cannot be created.
    std::ofstream(config.path().toStdString() + "/vordalix") << "kein Ordner";
    platform.answers.push_back(Answer::yes);
    quit();
    // The program must not end when the save has failed, as the parameters typed in would be lost
    // with it.
    EXPECT_EQ(quits, 0);
    ASSERT_EQ(platform.errors.size(), 1u);
}

TEST_F(ExitQuestion, ParameterEinlesenFillsTheFieldsFromTheFile)
{
    // A missing file is an ordinary case at the first use. It is told as an information, and the
    // fields stay usable.
    child<QAction>("Parametereinlesen1")->trigger();
    EXPECT_EQ(platform.message_texts(),
              std::vector<std::string>{"Die Datei \"default.val\" konnte nicht geladen werden!"});
    EXPECT_EQ(platform.messages[0].kind, MessageKind::information);

    std::filesystem::create_directories(config.path().toStdString() + "/vordalix");
    std::filesystem::copy_file(std::string(VORDALIX_TEST_DATA) + "/samples/versuch1.val", parameter_file());
    child<QAction>("Parametereinlesen1")->trigger();
    EXPECT_EQ(page().edit1->text(), QStringLiteral("-0,300000000000182"));
    EXPECT_EQ(page().ComboBox2->currentText(), QStringLiteral("20"));
    EXPECT_EQ(page().Edit4->text(), QStringLiteral("8"));
    EXPECT_TRUE(page().CheckBox12->isChecked());
    EXPECT_FALSE(page().CheckBox11->isChecked());
    // The load works out the readiness itself; no field has to be entered and left for it.
    EXPECT_TRUE(s().parameter_ok);
}

TEST_F(WindowTest, ClosingByTheFrameEndsWithoutTheQuestion)
{
    // A second window is open on purpose: it has to be closed together with the main one, since a
    // visible window left over would keep the program in sight.
    form->Form3()->show();
    form->close();
    EXPECT_EQ(quits, 1);
    // Closing by the frame bypasses the question about saving that the menu command asks.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(form->Form3()->isVisible());
}

TEST_F(WindowTest, InfoShowsTheProgramAndItsCredit)
{
    child<QAction>("Info1")->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::information);
    EXPECT_EQ(platform.messages[0].buttons, Buttons::ok);
    // The test stops before the credit itself, so only the fixed beginning of the text is
    // compared.
    EXPECT_EQ(platform.messages[0].text.rfind("Programm zur Berechnung von Häufigkeitsverteilungen\nvon ", 0), 0u);
    // The version stands below the description, as --version prints it.
    EXPECT_TRUE(platform.messages[0].text.ends_with(std::string("\n\nVersion ") + program_version()))
        << platform.messages[0].text;
}

TEST_F(WindowTest, DialogsShowOnceAndOnlyComeToTheFrontAgain)
{
    child<QAction>("Exportieren1")->trigger();
    child<QAction>("Exportieren1")->trigger();
    EXPECT_TRUE(form->Form2()->isVisible());
    EXPECT_EQ(form->Form2()->windowTitle(), QStringLiteral("Exportieren"));
    // Looks through all top-level windows by title. A second dialog made by the second command
    // would not be noticed by looking at Form2 alone.
    int export_dialogs = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        export_dialogs += w->isVisible() && w->windowTitle() == QStringLiteral("Exportieren") ? 1 : 0;
    EXPECT_EQ(export_dialogs, 1);
    // The main window stays usable meanwhile.
    EXPECT_FALSE(form->Form2()->isModal());

    child<QAction>("Optionen1")->trigger();
    EXPECT_TRUE(form->Form3()->isVisible());
    EXPECT_EQ(form->Form3()->windowTitle(), QStringLiteral("Optionen"));
}

TEST_F(WindowTest, LocaleChangeRereadsTheDecimalSeparator)
{
    // A sign that no usual locale has as its decimal separator. If the event were ignored, it
    // would still be there and the comparison would fail.
    set_decimal_separator('#');
    QEvent change(QEvent::LocaleChange);
    // sendEvent returns after the window has handled the event, so the new separator can be read
    // at once.
    QApplication::sendEvent(form.get(), &change);
    EXPECT_EQ(decimal_separator(), static_cast<char>(QLocale::system().decimalPoint().front().unicode()));
}

}  // namespace
}  // namespace vordalix::test
