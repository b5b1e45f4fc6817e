// SPDX-License-Identifier: MIT
// A field shows its text from the first character once the user has left it and after
// a run: a long value keeps its sign and first digits in sight, not the end that typing
// or the Tab key scrolled to.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "window_fixture.h"

namespace vordalix::test {
namespace {

using FieldStartTest = WindowTest;

// Each field with a text longer than it shows, left by Tab after typing it, by Tab after
// only passing through it, and by a click into another field.
TEST_F(FieldStartTest, ALeftFieldShowsItsTextFromTheFirstCharacter)
{
    struct Case {
        QWidget* field;
        QLineEdit* edit;
        const char* text;
    };
    const Case cases[] = {
        {page().ComboBox2, page().ComboBox2->lineEdit(), "1000000000"},
        {page().ComboBox1, page().ComboBox1->lineEdit(), "2000000000"},
        {page().Edit9, page().Edit9, "0,123456789012345"},
        {page().edit1, page().edit1, "-10,0000000000000"},
        {page().edit3, page().edit3, "5,00000000000000"},
        {page().Edit4, page().Edit4, "123456789"},
        {page().Edit5, page().Edit5, "40,0000000000001"},
        {page().Edit6, page().Edit6, "20,0000000000001"},
        {page().Edit7, page().Edit7, "100,000000000001"},
        {page().Edit8, page().Edit8, "0,100000000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        type_in(c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(c.edit->cursorPosition(), 0);
        EXPECT_FALSE(c.edit->hasSelectedText());

        // Tab into the field selects its text with the cursor at the end; Tab out of it
        // shows the start again.
        c.field->setFocus(Qt::TabFocusReason);
        c.edit->end(false);
        ASSERT_GT(c.edit->cursorPosition(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(c.edit->cursorPosition(), 0);

        // A click into another control leaves it as well.
        c.field->setFocus(Qt::TabFocusReason);
        c.edit->end(false);
        QWidget* other = c.field == page().Edit8 ? page().Edit7 : page().Edit8;
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(c.edit->cursorPosition(), 0);
    }
    // Every value was taken: the start is shown by leaving, not by a refusal.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.errors.empty());
}

// A refused value stays in the field with the warning, shown from its start as well.
TEST_F(FieldStartTest, ARefusedTextShowsFromItsFirstCharacter)
{
    type_in(page().Edit5, QStringLiteral("12345678901234567890x"));
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(page().Edit5->text(), QStringLiteral("12345678901234567890x"));
    EXPECT_EQ(page().Edit5->cursorPosition(), 0);
}

// After a run the result fields show their numbers from the first digit, also when the
// cursor of a focused result field stood at the end of its old text.
TEST_F(FieldStartTest, ResultFieldsShowTheirNumbersFromTheFirstDigitAfterARun)
{
    fill_all_parameters();
    for (QPlainTextEdit* memo : {page().Memo1, page().Memo2, page().Memo3}) {
        memo->setPlainText(QStringLiteral("123456789012345678901234567890"));
        memo->moveCursor(QTextCursor::End);
    }
    page().Memo3->setFocus(Qt::TabFocusReason);
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
    for (QPlainTextEdit* memo : {page().Memo1, page().Memo2, page().Memo3}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        EXPECT_EQ(memo->textCursor().position(), 0);
        EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
    }
    EXPECT_EQ(memo(page().Memo1), QStringLiteral("1000"));
}

}  // namespace
}  // namespace vordalix::test
