// SPDX-License-Identifier: MIT
// The window by keyboard alone: the pages by the desktop's keys once the strip is usable,
// the keypad's Enter on every button, and the menu's dialog commands in one style.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>

#include "window/export_dialog.h"
#include "window/options_dialog.h"
#include "window/table_model.h"
#include "window_fixture.h"

namespace vordalix::test {
namespace {

struct PageKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* shown;
};

constexpr PageKey ctrl_tab{Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"};
constexpr PageKey ctrl_page_down{Qt::Key_PageDown, Qt::ControlModifier, "Ctrl+PgDn"};
constexpr PageKey ctrl_shift_tab{Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"};
constexpr PageKey ctrl_shift_backtab{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Backtab"};
constexpr PageKey ctrl_page_up{Qt::Key_PageUp, Qt::ControlModifier, "Ctrl+PgUp"};

class KeyboardTest : public WindowTest {
protected:
    // The key goes where the user's key would go: to the control with the focus.
    void press(const PageKey& key)
    {
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key.key, key.modifiers);
    }

    const DensityTableModel& table() const
    {
        return static_cast<const DensityTableModel&>(*child<QTableView>("StringGrid1")->model());
    }
};

TEST_F(KeyboardTest, PageKeysDoNothingBeforeTheFirstRun)
{
    for (QWidget* focus : std::initializer_list<QWidget*>{page().Button1, page().Edit9, page().Memo1}) {
        focus->setFocus(Qt::TabFocusReason);
        for (const PageKey& key : {ctrl_tab, ctrl_page_down, ctrl_shift_tab, ctrl_page_up}) {
            SCOPED_TRACE(focus->objectName().toStdString() + " " + key.shown);
            press(key);
            EXPECT_EQ(tabs()->currentIndex(), 0);
            EXPECT_EQ(notebook()->currentIndex(), 0);
        }
    }
    EXPECT_EQ(table().size(), 0);
    EXPECT_EQ(s().diagramm_bitmap, nullptr);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.errors.empty());
}

// Forward and back, round the ends of the strip, from a field of the first page as from
// "OK"; each step does what a click on the tab does: the table filled, the diagram drawn.
TEST_F(KeyboardTest, PageKeysStepThroughThePagesAsAClickOnTheirTabDoes)
{
    fill_all_parameters();
    click_ok(window_data("zwei_kanaele_2000_werte.txt"));
    ASSERT_TRUE(tabs()->isEnabled());
    ASSERT_EQ(table().size(), 0);
    ASSERT_EQ(s().diagramm_bitmap, nullptr);

    struct Step {
        PageKey key;
        int page;
    };
    const Step steps[] = {{ctrl_tab, 1},     {ctrl_page_down, 2},     {ctrl_tab, 0},     {ctrl_shift_tab, 2},
                          {ctrl_page_up, 1}, {ctrl_shift_backtab, 0}, {ctrl_page_up, 2}, {ctrl_page_down, 0}};
    page().Edit9->setFocus(Qt::TabFocusReason);
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.key.shown) + " to page " + std::to_string(step.page));
        press(step.key);
        EXPECT_EQ(tabs()->currentIndex(), step.page);
        EXPECT_EQ(notebook()->currentIndex(), step.page);
        if (step.page == 1) {
            EXPECT_EQ(table().size(), 6);
            EXPECT_EQ(table().cell_text(1, 0), QStringLiteral("-10"));
        }
        if (step.page == 2) {
            EXPECT_NE(s().diagramm_bitmap, nullptr);
        }
    }
    EXPECT_TRUE(platform.errors.empty());

    // The table is filled anew by the key as by a click: a changed option shows.
    s().diagramm_bitmap.reset();
    form->Form3()->CheckBox2->setChecked(true);
    press(ctrl_tab);
    ASSERT_EQ(notebook()->currentIndex(), 1);
    EXPECT_EQ(table().cell_text(1, 1), QString::fromStdString(real_to_text(s().dichte_matrix_normiert(2, 2))));
    press(ctrl_tab);
    EXPECT_NE(s().diagramm_bitmap, nullptr);
}

// Return and Enter, of the main keys or the keypad, press a focused button as Space does:
// the main window's "OK", the dialogs' buttons and a message box's button that is not its
// default. With Ctrl held it is no press of the button.
TEST_F(KeyboardTest, ReturnAndEnterPressTheFocusedButton)
{
    fill_all_parameters();
    struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::NoModifier},
        {"Enter des Ziffernblocks", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.what);
        const std::size_t requests = platform.file_requests.size();
        page().Button1->setFocus(Qt::TabFocusReason);
        platform.files.push_back(std::nullopt);
        QTest::keyClick(page().Button1, k.key, k.modifiers);
        EXPECT_EQ(platform.file_requests.size(), requests + 1);

        struct DialogButton {
            QAction* command;
            QWidget* dialog;
            QPushButton* button;
        };
        const DialogButton buttons[] = {
            {child<QAction>("Optionen1"), form->Form3(), form->Form3()->Button1},
            {child<QAction>("Exportieren1"), form->Form2(), form->Form2()->Button2},
        };
        for (const DialogButton& b : buttons) {
            SCOPED_TRACE(b.dialog->objectName().toStdString() + " " + b.button->text().toStdString());
            b.command->trigger();
            ASSERT_TRUE(b.dialog->isVisible());
            b.button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b.button, k.key, k.modifiers);
            EXPECT_FALSE(b.dialog->isVisible());
        }

        QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"), QStringLiteral("?"));
        QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(ja);
        box.show();
        nein->setFocus(Qt::TabFocusReason);
        QTest::keyClick(nein, k.key, k.modifiers);
        EXPECT_EQ(box.clickedButton(), nein);
    }

    const std::size_t requests = platform.file_requests.size();
    page().Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page().Button1, Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_EQ(platform.file_requests.size(), requests);
}

// Every menu command that opens a dialog ends in three full stops, as "&Exportieren..." does.
TEST_F(KeyboardTest, MenuCommandsThatAskForMoreEndInThreeFullStops)
{
    for (const char* name : {"Exportieren1", "Diagrammspeichern1", "Tabellespeichern1", "Optionen1", "Info1"}) {
        const QString text = child<QAction>(name)->text();
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.endsWith(QStringLiteral("..."))) << name;
        EXPECT_FALSE(text.contains(QChar(0x2026)));
    }
}

}  // namespace
}  // namespace vordalix::test
