// SPDX-License-Identifier: MIT
// The export dialog and the options dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "window/export_dialog.h"
#include "window/options_dialog.h"
#include "qt_app.h"
#include "scripted_platform.h"
#include "state/number_text.h"
#include "state/text_file.h"
#include "window_fixture.h"
#include "write_faults.h"

namespace vordalix {
namespace {

// Binary mode keeps the "\r\n" line ends of an export unchanged for the comparison. A file that
// cannot be opened yields an empty string, not an error.
std::string file_content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The worked example: classes −5, 0, 5 on both axes (n = 4), 10 pairs in the cell
// (0, 0) and 2 in the cell (5, 5); the percentages of 12 pairs.
void example(EvaluationState& s)
{
    s.matrix_groesse = 4;
    // Both matrices get the same axes, because an export may take either one. The first index is
    // the column: (k, 1) holds −5, 0, 5 for k = 2, 3, 4. The second is the row, whose classes fall
    // from top to bottom: (1, k) holds 5, 0, −5.
    for (DensityMatrix* m : {&s.dichte_matrix, &s.dichte_matrix_normiert})
        for (Integer k = 2; k <= 4; ++k) {
            (*m)(k, 1) = static_cast<Single>(-5 + 5 * (k - 2));
            (*m)(1, k) = static_cast<Single>(-5 + 5 * (4 - k));
        }
    s.dichte_matrix(3, 3) = 10;
    // Column 4 and row 2 both carry the class 5, the upper right corner. Swapped indices would
    // move the 2 to the cell (−5, −5), so the expected texts also tell columns from rows.
    s.dichte_matrix(4, 2) = 2;
    s.dichte_matrix_normiert(3, 3) = 83.33f;
    // 0.7 has no exact Single value and is exported as 0,699999988079071, so changing this literal
    // changes the expected texts of the normalised cases.
    s.dichte_matrix_normiert(4, 2) = 0.7f;
}

class ExportDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is constructed.
        test::qt_app();
        // The expected numbers are written with a comma, so the separator is fixed here before any
        // export formats a number.
        set_decimal_separator(',');
        ASSERT_TRUE(dir.isValid());
        state = make_evaluation_state();
        example(*state);
        state->datei_stamm = target("probe");
        options = std::make_unique<TForm3>();
        dialog = std::make_unique<TForm2>(*state, platform, *options);
        // A child of a hidden window never counts as visible, so without this the checks on the
        // progress bar would pass for the wrong reason.
        dialog->show();
    }
    // GoogleTest also runs this after a fatal assertion has ended a test, so an installed write
    // fault does not reach the next one.
    void TearDown() override { set_write_fault_hook_for_testing({}); }

    // Only builds the path and creates nothing, so a test may name files and folders that do not
    // exist.
    std::string target(const char* name) const { return dir.path().toStdString() + "/" + name; }
    // The click is handled before this returns. A test therefore queues the file name in the
    // platform first and can check the outcome straight afterwards.
    void ok() { QTest::mouseClick(dialog->Button1, Qt::LeftButton); }

    // Members are destroyed in reverse order: the dialog, built on the state, the platform and the
    // options, goes first while they still exist, and the directory goes last.
    QTemporaryDir dir;
    test::ScriptedPlatform platform;
    std::unique_ptr<EvaluationState> state;
    std::unique_ptr<TForm3> options;
    std::unique_ptr<TForm2> dialog;
};

TEST_F(ExportDialogTest, StartsWithTheValueTriplesTickedAndTheBarHidden)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Exportieren"));
    EXPECT_TRUE(dialog->CheckBox1->isChecked());
    EXPECT_FALSE(dialog->CheckBox3->isChecked());
    EXPECT_FALSE(dialog->CheckBox4->isChecked());
    EXPECT_EQ(dialog->CheckBox1->text(), QStringLiteral("Wertepaare durch Leerzeichen getrennt (*.mlg)"));
    EXPECT_EQ(dialog->CheckBox3->toolTip(), QStringLiteral("Zum Einlesen mit Achsenbeschriftung in Excel"));
    EXPECT_EQ(dialog->CheckBox4->toolTip(), QStringLiteral("zum Einlesen in MathCad oder Mathematica"));
    EXPECT_EQ(dialog->Button2->text(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(dialog->ProgressBar1->isVisible());
}

TEST_F(ExportDialogTest, TickingALayoutClearsTheOthersAndUntickingLeavesNone)
{
    QTest::mouseClick(dialog->CheckBox3, Qt::LeftButton);
    EXPECT_FALSE(dialog->CheckBox1->isChecked());
    EXPECT_TRUE(dialog->CheckBox3->isChecked());
    QTest::mouseClick(dialog->CheckBox4, Qt::LeftButton);
    EXPECT_FALSE(dialog->CheckBox3->isChecked());
    EXPECT_TRUE(dialog->CheckBox4->isChecked());
    // A second click on the ticked box unticks it. The boxes are thus no radio group: the state
    // with no layout at all can be reached.
    QTest::mouseClick(dialog->CheckBox4, Qt::LeftButton);
    EXPECT_FALSE(dialog->CheckBox1->isChecked() || dialog->CheckBox3->isChecked() || dialog->CheckBox4->isChecked());

    // No layout ticked: "OK" does nothing and the dialog stays open.
    ok();
    EXPECT_TRUE(platform.file_requests.empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ExportDialogTest, EachLayoutWritesTheChosenMatrixThroughItsSaveDialog)
{
    struct Case {
        // A pointer to member names the box without needing a dialog, so the table is independent
        // of the fixture's object.
        QCheckBox* TForm2::*box;
        bool absolute;
        const char* filter;
        const char* extension;
        const char* expected;
    };
    // All layouts list the rows from the class 5 down to −5 and, within a row, the columns from −5
    // up to 5. The 2 at (5, 5) is therefore the third triple "5 5 2", the end of the first data
    // row with axis labels, and the end of the first line without them. The labelled layout starts
    // with a 0 in the corner.
    const Case cases[] = {
        {&TForm2::CheckBox1, true, "Wertepaare durch Leerzeichen getrennt (*.mlg)|*.mlg", "mlg",
         "-5 5 0\r\n0 5 0\r\n5 5 2\r\n-5 0 0\r\n0 0 10\r\n5 0 0\r\n-5 -5 0\r\n0 -5 0\r\n5 -5 0\r\n"},
        {&TForm2::CheckBox3, true, "Matrix mit Achsenbeschriftung (*.mmm)|*.mmm", "mmm",
         "0 -5 0 5\r\n5 0 0 2\r\n0 0 10 0\r\n-5 0 0 0\r\n"},
        {&TForm2::CheckBox4, true, "Matrix ohne Achsenbeschriftung (*.mmo)|*.mmo", "mmo",
         "0 0 2\r\n0 10 0\r\n0 0 0\r\n"},
        {&TForm2::CheckBox4, false, "Matrix ohne Achsenbeschriftung (*.mmo)|*.mmo", "mmo",
         "0 0 0,699999988079071\r\n0 83,3300018310547 0\r\n0 0 0\r\n"},
        {&TForm2::CheckBox3, false, "Matrix mit Achsenbeschriftung (*.mmm)|*.mmm", "mmm",
         "0 -5 0 5\r\n5 0 0 0,699999988079071\r\n0 0 83,3300018310547 0\r\n-5 0 0 0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        (dialog.get()->*c.box)->setChecked(true);
        // Only CheckBox1 is set and CheckBox2 is never ticked: clearing "absolute" is enough to
        // get the normalised matrix.
        options->CheckBox1->setChecked(c.absolute);
        // A successful export hides the dialog, so each round has to show it again before the next
        // click.
        dialog->show();
        const std::string chosen = target("ausgabe") + "." + c.extension;
        platform.files.push_back(chosen);
        ok();
        ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
        // The reference stays good through the checks, as no further request is added before the
        // next round.
        const FileDialogRequest& request = platform.file_requests.back();
        EXPECT_EQ(request.filter, c.filter);
        EXPECT_EQ(request.default_extension, c.extension);
        EXPECT_EQ(request.proposed_name, state->datei_stamm + "." + c.extension);
        EXPECT_EQ(file_content(chosen), c.expected);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->ProgressBar1->isVisible());
        // The range is still readable once the bar is hidden; 4 is the matrix_groesse that
        // example() sets.
        EXPECT_EQ(dialog->ProgressBar1->maximum(), 4);
    }
}

// No file name is queued in the platform, which stands for the user cancelling the save dialog.
// The directory is still empty because datei_stamm is only a name.
TEST_F(ExportDialogTest, CancelledSaveDialogWritesNothingAndHidesTheDialog)
{
    ok();
    EXPECT_EQ(platform.file_requests.size(), 1u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path().toStdString()));
}

TEST_F(ExportDialogTest, FailedWriteKeepsTheOldFileTheBarAndTheDialog)
{
    const std::string chosen = target("alt.mlg");
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the export starts.
    std::ofstream(chosen, std::ios::binary) << "alter Inhalt\r\n";
    // The hook is asked by the name of the call and returns the errno to fail with, or 0 to let it
    // through. Here only "write" fails, so the steps before it run normally.
    set_write_fault_hook_for_testing([](std::string_view call) { return call == "write" ? EACCES : 0; });
    platform.files.push_back(chosen);
    ok();
    EXPECT_EQ(platform.errors, std::vector<std::string>{chosen + ": Dateizugriff verweigert."});
    EXPECT_TRUE(dialog->isVisible());
    // Unlike after a successful or cancelled export, the bar remains on view together with the
    // dialog.
    EXPECT_TRUE(dialog->ProgressBar1->isVisible());
    EXPECT_EQ(file_content(chosen), "alter Inhalt\r\n");
}

// Targets a hostile tester chooses in the save dialog: a folder that does not exist, a
// pipe nobody reads, a write-protected file. Each is refused at once with its text, which
// names the file; the dialog stays open and nothing is replaced.
TEST_F(ExportDialogTest, HostileTargetsAreRefusedWithTheirCause)
{
    const std::string pipe = target("leitung.mlg");
    // Mode 0600 lets the owner write, so the refusal comes from the absent reader and not from the
    // permissions.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string write_protected = target("geschuetzt.mlg");
    std::ofstream(write_protected, std::ios::binary) << "alt\r\n";
    ::chmod(write_protected.c_str(), 0444);
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {target("gibt_es_nicht/probe.mlg"), target("gibt_es_nicht/probe.mlg") + ": Ungültiger Dateiname."},
        {pipe, "\"" + pipe + "\" ist eine Pipe, aus der niemand liest; es wurde nichts geschrieben."},
        {write_protected, write_protected + ": Dateizugriff verweigert."},
    };
    ::alarm(20);  // waiting on the pipe fails the test instead of hanging it
    // The alarm covers the whole loop, not each case. The default action of its signal ends the
    // process, so it has to be cancelled after the last case.
    for (const auto& f : cases) {
        SCOPED_TRACE(f.file);
        // The whole list is compared below, so the message of the previous case must go first. No
        // show() is needed here, since a refusal leaves the dialog open.
        platform.errors.clear();
        platform.files.push_back(f.file);
        ok();
        EXPECT_EQ(platform.errors, std::vector<std::string>{f.error});
        EXPECT_TRUE(dialog->isVisible());
    }
    ::alarm(0);
    EXPECT_EQ(file_content(write_protected), "alt\r\n");
    // The export must not create the absent folder on its own.
    EXPECT_FALSE(std::filesystem::exists(target("gibt_es_nicht")));
    ::chmod(write_protected.c_str(), 0644);
}

TEST_F(ExportDialogTest, SizeAboveTheMatrixIsRefusedBeforeTheSaveDialog)
{
    // Only the size is changed, the cells stay as they are: the refusal must come from the number
    // alone, before a file name is asked for.
    state->matrix_groesse = 202;
    ok();
    EXPECT_TRUE(platform.file_requests.empty());
    EXPECT_EQ(platform.errors, std::vector<std::string>{error_box_text(message_text::too_many_classes())});
    EXPECT_TRUE(dialog->isVisible());
}

// Captions and hints are compared letter by letter, so a change to a text in the dialog needs the
// same change here.
TEST(OptionsDialog, StartsAbsoluteWithoutMetafile)
{
    test::qt_app();
    TForm3 options;
    EXPECT_EQ(options.windowTitle(), QStringLiteral("Optionen"));
    EXPECT_TRUE(options.absolute());
    EXPECT_FALSE(options.CheckBox2->isChecked());
    EXPECT_FALSE(options.picture_in_file());
    EXPECT_EQ(options.CheckBox1->text(), QStringLiteral("Absolute Dichteergebnisse"));
    EXPECT_EQ(options.CheckBox1->toolTip(), QStringLiteral("tatsächliche Dichtewerte"));
    EXPECT_EQ(options.CheckBox2->text(), QStringLiteral("Nomierte Dichteergebnisse"));
    EXPECT_EQ(options.CheckBox2->toolTip(), QStringLiteral("Dichtewerte in Prozent"));
    EXPECT_EQ(options.CheckBox6->text(), QStringLiteral("Grafik in Datei speichern"));
    EXPECT_EQ(options.CheckBox6->toolTip(), QStringLiteral("beim Kopieren wird ein Windows Metafile erzeugt"));
}

TEST(OptionsDialog, ResultBoxesExcludeEachOtherButMayBothBeClear)
{
    test::qt_app();
    TForm3 options;
    options.show();
    struct Step {
        QCheckBox* TForm3::*box;
        bool absolute_after;
        bool normalised_after;
    };
    // Each click acts on the state the previous one left, so the order matters. From the start
    // (absolute, not normalised) the pairs run false/true, false/false, true/false, false/true,
    // true/false.
    const Step steps[] = {
        {&TForm3::CheckBox2, false, true},   // ticking "Nomierte" clears "Absolute"
        {&TForm3::CheckBox2, false, false},  // unticking ticks nothing
        {&TForm3::CheckBox1, true, false},  {&TForm3::CheckBox2, false, true},
        {&TForm3::CheckBox1, true, false},  // ticking "Absolute" clears "Nomierte"
    };
    for (const Step& step : steps) {
        QTest::mouseClick(options.*step.box, Qt::LeftButton);
        EXPECT_EQ(options.CheckBox1->isChecked(), step.absolute_after);
        EXPECT_EQ(options.CheckBox2->isChecked(), step.normalised_after);
        EXPECT_EQ(options.absolute(), step.absolute_after);
    }
}

TEST(OptionsDialog, OkAndTheFrameHideItAndTheStatesStay)
{
    test::qt_app();
    TForm3 options;
    options.show();
    QTest::mouseClick(options.CheckBox6, Qt::LeftButton);
    QTest::mouseClick(options.Button1, Qt::LeftButton);
    EXPECT_FALSE(options.isVisible());
    options.show();
    EXPECT_TRUE(options.picture_in_file());
    // close() takes the path of the window frame's close button, whereas Button1 was clicked
    // above. Both must only hide the dialog, as its boxes are read afterwards.
    options.close();
    EXPECT_FALSE(options.isVisible());
    EXPECT_TRUE(options.picture_in_file());
}

TEST(OptionsDialog, KeyboardOrder)
{
    test::qt_app();
    TForm3 options;
    options.show();
    options.activateWindow();
    // Without an active window focusWidget() returns null and the lines below would dereference
    // it, hence the fatal assertion.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
    QApplication::processEvents();
    options.CheckBox1->setFocus(Qt::TabFocusReason);
    QStringList order{QApplication::focusWidget()->objectName()};
    // Three Tab presses after the starting box give the four names; each key goes to the widget
    // that has the focus at that moment.
    for (int k = 0; k < 3; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("CheckBox1 CheckBox2 CheckBox6 Button1"));
}

}  // namespace
}  // namespace vordalix

namespace vordalix::test {
namespace {

// The export and the options dialog open in the middle of the screen, wherever the main
// window stands; shown again after the user has moved them, they stay where they were put.
TEST_F(WindowTest, DialogsOpenCentredOnTheScreenNotOnTheMainWindow)
{
    const QRect screen = form->screen()->availableGeometry();
    form->move(screen.topLeft() + QPoint(5, 5));
    QApplication::processEvents();
    // Guards the test itself: if the two centres coincided, a dialog centred on the main window
    // would pass as well.
    ASSERT_NE(form->frameGeometry().center(), screen.center());
    struct Dialog {
        const char* command;
        QWidget* window;
    };
    for (const Dialog& d : {Dialog{"Exportieren1", form->Form2()}, Dialog{"Optionen1", form->Form3()}}) {
        SCOPED_TRACE(d.command);
        child<QAction>(d.command)->trigger();
        // Lets the pending show and move events run, so that the frame geometry read below is the
        // final one.
        QApplication::processEvents();
        ASSERT_TRUE(d.window->isVisible());
        const QPoint off = d.window->frameGeometry().center() - screen.center();
        EXPECT_EQ(off, QPoint(0, 0)) << off.x() << "," << off.y();
        d.window->hide();
    }
}

}  // namespace
}  // namespace vordalix::test
