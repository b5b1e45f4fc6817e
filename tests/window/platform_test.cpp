// SPDX-License-Identifier: MIT
// The platform layer: the message and error boxes as Qt builds them, the file filter
// and default extension, the error boundary of the handlers and the cursor guard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <stdexcept>

#include "window/qt_platform.h"
#include "qt_app.h"
#include "scripted_platform.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

// The button texts of a box from left to right as the box lays them out.
std::vector<QString> buttons_left_to_right(QMessageBox& box)
{
    // Button positions are settled only when the box is shown and its layout has run, so the box
    // is shown and pending events are handled before any x coordinate is read.
    box.show();
    QApplication::processEvents();
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* b : box.buttons())
        buttons.push_back(b);
    // The list from buttons() need not follow the screen order. Each button's own origin is mapped
    // to global coordinates, which makes the x values comparable whatever parent widget a button
    // sits in.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    std::vector<QString> texts;
    for (QAbstractButton* b : buttons)
        texts.push_back(b->text());
    // Hiding without a click leaves the box usable, so a caller can go on to read its default and
    // escape buttons.
    box.hide();
    return texts;
}

TEST(MessageBox, EachKindHasItsCaptionAndIcon)
{
    // Qt needs a QApplication before the first widget is built. The first call creates it and
    // later calls return the same one, so the tests can run singly or in any order.
    test::qt_app();
    struct Case {
        MessageKind kind;
        const char* caption;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MessageKind::error, "Fehler", QMessageBox::Critical},
        {MessageKind::warning, "Warnung", QMessageBox::Warning},
        {MessageKind::information, "Information", QMessageBox::Information},
        {MessageKind::confirmation, "Bestätigen", QMessageBox::Question},
    };
    for (const Case& c : cases) {
        auto box = make_message_box(c.kind, QStringLiteral("Text"), Buttons::ok, nullptr);
        // The caption is decoded as UTF-8 because "Bestätigen" holds a character outside ASCII.
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->text(), QStringLiteral("Text"));
    }
}

TEST(MessageBox, SingleOkIsDefaultAndEscape)
{
    test::qt_app();
    auto box = make_message_box(MessageKind::error, QStringLiteral("Nicht genügend Parameter"), Buttons::ok, nullptr);
    // An ASSERT rather than an EXPECT: front() on an empty list would be undefined, so the test
    // has to stop here if there is no button.
    ASSERT_EQ(box->buttons().size(), 1);
    QAbstractButton* ok = box->buttons().front();
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(box->defaultButton(), ok);
    EXPECT_EQ(box->escapeButton(), ok);
    // This box was neither shown nor clicked; with Buttons::ok the answer is still ok.
    EXPECT_EQ(answer_of(*box, Buttons::ok), Answer::ok);
}

TEST(MessageBox, JaNeinAbbrechenInThatOrderWithJaDefaultAndAbbrechenOnEscape)
{
    test::qt_app();
    auto box = make_message_box(MessageKind::confirmation, QStringLiteral("Frage"), Buttons::yes_no_cancel, nullptr);
    // text() keeps the & that marks the keyboard mnemonic, so the expected captions carry it too.
    EXPECT_EQ(buttons_left_to_right(*box),
              (std::vector<QString>{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&Ja"));
    ASSERT_NE(box->escapeButton(), nullptr);
    EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Abbrechen"));
}

TEST(MessageBox, AnswerFollowsTheButtonClickedAndClosingCountsAsAbbrechen)
{
    test::qt_app();
    // std::pair deduces const char* for each caption, so literals of different lengths give the
    // same pair type and fit in one list.
    for (const auto& [text, expected] :
         {std::pair{"&Ja", Answer::yes}, std::pair{"&Nein", Answer::no}, std::pair{"Abbrechen", Answer::cancel}}) {
        // Each caption gets a new box, so the button clicked in an earlier round cannot influence
        // the answer.
        auto box = make_message_box(MessageKind::confirmation, QStringLiteral("Frage"), Buttons::yes_no_cancel,
                                    nullptr);
        // show() returns at once where exec() would wait for a user. The click then closes the box
        // and is remembered as its clicked button, which answer_of can evaluate afterwards.
        box->show();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QString::fromUtf8(text))
                b->click();
        EXPECT_EQ(answer_of(*box, Buttons::yes_no_cancel), expected) << text;
    }
    // The answer is the button's, whatever its caption shows.
    auto renamed = make_message_box(MessageKind::confirmation, QStringLiteral("Frage"), Buttons::yes_no_cancel,
                                    nullptr);
    renamed->show();
    QAbstractButton* no = nullptr;
    for (QAbstractButton* b : renamed->buttons()) {
        // The caption has to be compared before setText below overwrites it; afterwards all the
        // buttons read "Weiter" and could not be told apart.
        if (b->text() == QStringLiteral("&Nein"))
            no = b;
        b->setText(QStringLiteral("Weiter"));
    }
    ASSERT_NE(no, nullptr);
    no->click();
    EXPECT_EQ(answer_of(*renamed, Buttons::yes_no_cancel), Answer::no);

    auto escaped = make_message_box(MessageKind::confirmation, QStringLiteral("Frage"), Buttons::yes_no_cancel,
                                    nullptr);
    escaped->show();
    // The key goes to the box itself, not to a button, so this exercises the escape button as the
    // keyboard reaches it.
    QTest::keyClick(escaped.get(), Qt::Key_Escape);
    EXPECT_EQ(answer_of(*escaped, Buttons::yes_no_cancel), Answer::cancel);

    auto closed = make_message_box(MessageKind::confirmation, QStringLiteral("Frage"), Buttons::yes_no_cancel, nullptr);
    closed->show();
    // Closes the window with no button pressed, as the title bar would.
    closed->close();
    EXPECT_EQ(answer_of(*closed, Buttons::yes_no_cancel), Answer::cancel);
}

TEST(ErrorBox, ShowsTheTextWithAFullStopUnderTheProgramTitle)
{
    test::qt_app();
    auto box = make_error_box("Datei nicht gefunden", nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Vordalix"));
    EXPECT_EQ(box->text(), QStringLiteral("Datei nicht gefunden."));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("OK"));
    EXPECT_EQ(box->escapeButton(), box->buttons().front());
}

TEST(ErrorBox, FullStopIsNotDoubled)
{
    // A full stop is added after a letter, a digit or a closing bracket: "I/O-Fehler 28" becomes
    // "I/O-Fehler 28.". A text ending in "!" or "." stays as it is, and an empty text stays empty
    // instead of becoming a lone stop.
    EXPECT_EQ(error_box_text("'1.5' ist kein gültiger Gleitkommawert"), "'1.5' ist kein gültiger Gleitkommawert.");
    EXPECT_EQ(error_box_text("I/O-Fehler 28"), "I/O-Fehler 28.");
    EXPECT_EQ(error_box_text("Lesen nach Dateiende (EOF)"), "Lesen nach Dateiende (EOF).");
    EXPECT_EQ(error_box_text("Meßdauer wurde zu groß gewählt!"), "Meßdauer wurde zu groß gewählt!");
    EXPECT_EQ(error_box_text("Ende."), "Ende.");
    EXPECT_EQ(error_box_text(""), "");
}

TEST(FileDialog, FilterBecomesQtNameFilters)
{
    // The input alternates description and pattern, separated by |. A description that already
    // names its pattern is taken over unchanged; "Texte" with "*.txt;*.dat" gets the patterns
    // appended as "(*.txt *.dat)". Several filters are joined with ;;.
    EXPECT_EQ(qt_name_filters("Z-RAK ASCII Format (*.txt)|*.txt"), QStringLiteral("Z-RAK ASCII Format (*.txt)"));
    EXPECT_EQ(qt_name_filters("Matrix ohne Achsenbeschriftung (*.mmo)|*.mmo"),
              QStringLiteral("Matrix ohne Achsenbeschriftung (*.mmo)"));
    EXPECT_EQ(qt_name_filters("Texte|*.txt;*.dat|Alle (*.*)|*.*"), QStringLiteral("Texte (*.txt *.dat);;Alle (*.*)"));
    EXPECT_EQ(qt_name_filters(""), QString());
}

TEST(FileDialog, DefaultExtensionOnlyForANameWithoutOne)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    };
    // Only a dot in the last path component counts, so "/da.ten/probe" still gets ".mmm". A
    // trailing dot counts as an extension, which leaves "/daten/probe." alone, and an empty
    // default adds nothing, not even a dot.
    const Case cases[] = {
        {"/daten/probe", "mlg", "/daten/probe.mlg"},   {"/daten/probe.txt", "mlg", "/daten/probe.txt"},
        {"/da.ten/probe", "mmm", "/da.ten/probe.mmm"}, {"probe", "mmo", "probe.mmo"},
        {"/daten/probe", "", "/daten/probe"},          {"/daten/probe.", "mlg", "/daten/probe."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(with_default_extension(c.name, c.extension), c.expected) << c.name;
}

TEST(Boundary, ShowsAppErrorsAndOtherExceptionsAndReportsFailure)
{
    test::ScriptedPlatform platform;
    // Counts the first two calls only; the final value 2 shows that each of them ran its work
    // exactly once, the failing one up to its throw.
    int reached = 0;
    EXPECT_TRUE(guarded(platform, [&] { ++reached; }));
    EXPECT_FALSE(guarded(platform, [&] {
        ++reached;
        throw AppError("Gleitkommadivision durch Null");
    }));
    EXPECT_FALSE(guarded(platform, [] { throw std::runtime_error("kaputt"); }));
    // The expected text for bad_alloc is a message of its own, whereas the runtime_error above is
    // shown with its what() text.
    EXPECT_FALSE(guarded(platform, [] { throw std::bad_alloc(); }));
    EXPECT_EQ(reached, 2);
    // ScriptedPlatform passes each text through error_box_text, hence the full stops that the
    // thrown texts lack.
    EXPECT_EQ(platform.errors,
              (std::vector<std::string>{"Gleitkommadivision durch Null.", "kaputt.", "Zu wenig Arbeitsspeicher."}));
}

TEST(WorkProgress, AModalDialogWithAbbrechenThatCancelsAndClosesAtTheEnd)
{
    test::qt_app();
    QtPlatform platform;
    // Finds the progress dialog among the application's top-level widgets; null means that none
    // exists.
    const auto dialog = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w))
                return d;
        return static_cast<QProgressDialog*>(nullptr);
    };
    EXPECT_TRUE(platform.work_progress(WorkStage::reading, 250, 1000));
    QProgressDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(d->labelText(), QString::fromUtf8("Die Meßdatei wird gelesen …"));
    EXPECT_EQ(d->value(), 250);
    // The second report changes the same dialog, so d stays valid. The bar counts in thousandths:
    // 1 of 3 gives 1000 / 3, cut to 333, just as 250 of 1000 gave 250.
    EXPECT_TRUE(platform.work_progress(WorkStage::rotating, 1, 3));
    EXPECT_EQ(d->labelText(), QString::fromUtf8("Die Kräfte werden gedreht …"));
    EXPECT_EQ(d->value(), 333);

    QPushButton* cancel = d->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Abbrechen"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The click itself stops nothing; the work learns of it from the false returned by its next
    // report.
    EXPECT_FALSE(platform.work_progress(WorkStage::rotating, 2, 3));

    platform.work_ended();
    // topLevelWidgets also lists hidden widgets, so the dialog has to be destroyed by now, not
    // just hidden. d must not be used from here on.
    EXPECT_EQ(dialog(), nullptr);
}

TEST(BusyCursor, RestoredAlsoWhenTheWorkEndsWithAnError)
{
    test::ScriptedPlatform platform;
    // guarded catches the exception, and unwinding destroys busy on the way. The depth therefore
    // goes 1, then 0, while busy_count keeps the 1 as proof that the cursor was set.
    guarded(platform, [&] {
        const BusyCursor busy(platform);
        EXPECT_EQ(platform.busy_depth, 1);
        throw AppError("Datei nicht gefunden");
    });
    EXPECT_EQ(platform.busy_depth, 0);
    EXPECT_EQ(platform.busy_count, 1);
}

TEST(BusyCursor, QtOverrideCursorIsTheHourGlassAndIsRemoved)
{
    test::qt_app();
    QtPlatform platform;
    {
        // The guard needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, before the checks. The inner block ends its life ahead of the last check.
        const BusyCursor busy(platform);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DecimalSeparator, TakenFromTheSystemLocale)
{
    test::qt_app();
    // Starts from a character that is no usual decimal separator, so a call that changed nothing
    // could not pass unnoticed.
    set_decimal_separator('#');
    decimal_separator_from_system_locale();
    const QString expected = QLocale::system().decimalPoint();
    // The separator is held as a single char, so the comparison below makes sense only for a
    // decimal point of one character.
    ASSERT_EQ(expected.size(), 1);
    EXPECT_EQ(decimal_separator(), static_cast<char>(expected.front().unicode()));
}

}  // namespace
}  // namespace vordalix
