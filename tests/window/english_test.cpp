// SPDX-License-Identifier: MIT
// The window in English where the messages' language is not German: its menus, pages,
// dialogs, hints and message boxes, with no German text left.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QWidget>

#include "diagram/axis_labels.h"
#include "messages_language.h"
#include "qt_app.h"
#include "scripted_platform.h"
#include "state/number_text.h"
#include "window/export_dialog.h"
#include "window/main_window.h"
#include "window/options_dialog.h"
#include "window/message_texts.h"
#include "window/qt_platform.h"

namespace vordalix {
namespace {

// Words and letters of the German texts that no English text of the window holds.
bool reads_german(const QString& text)
{
    // The comparison is case-sensitive and finds parts of words, so "Einlese" also catches longer
    // forms. Blanks around short words such as " und " keep them from matching inside other words.
    // "Automatic" passes while "Automatisch" is caught.
    static const char* const marks[] = {"ä",         "ö",         "ü",       "ß",           "Datei ",     "Kanal",
                                        "Fräs",      "Meß",       "Dichte",  "Anzahl",      "Graustufen", "Bearbeiten",
                                        "Hilfe",     "Beenden",   " und ",   " mit ",       " der ",      " des ",
                                        "Abbrechen", "Speichern", "Einlese", "Automatisch", "jedes "};
    for (const char* mark : marks)
        if (text.contains(QString::fromUtf8(mark)))
            return true;
    return false;
}

// Every caption, hint and accessible name of a window and of the widgets in it.
std::vector<QString> texts_of(QWidget* window)
{
    std::vector<QString> texts{window->windowTitle()};
    // findChildren searches all levels but leaves out the window itself, so it is added to have
    // its own hint and accessible name read too.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.push_back(window);
    for (QWidget* w : widgets) {
        texts.push_back(w->toolTip());
        texts.push_back(w->accessibleName());
        texts.push_back(w->accessibleDescription());
        // The casts are separate tests and not a chain; a widget of none of these types still
        // contributes its hint and accessible texts. Empty strings are collected as well and do no
        // harm, since they contain no mark.
        if (auto* label = qobject_cast<QLabel*>(w))
            texts.push_back(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts.push_back(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w))
            texts.push_back(group->title());
        // All items are read, not just the one shown, so an untranslated entry further down the
        // list is found.
        if (auto* list = qobject_cast<QComboBox*>(w))
            for (int k = 0; k < list->count(); ++k)
                texts.push_back(list->itemText(k));
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int k = 0; k < tabs->count(); ++k)
                texts.push_back(tabs->tabText(k));
    }
    // Actions are no widgets, so the search above does not return them.
    for (QAction* action : window->findChildren<QAction*>())
        texts.push_back(action->text());
    // Menus are widgets and were visited above, but their title is not among the texts read there.
    for (QMenu* menu : window->findChildren<QMenu*>())
        texts.push_back(menu->title());
    return texts;
}

TEST(EnglishWindow, MenusPagesAndDialogsHoldNoGermanText)
{
    test::qt_app();
    set_decimal_separator(',');
    // The language is set before the window is constructed, so the captions are made in English
    // from the start. Being declared later, the form is also destroyed before the language object
    // and the platform.
    test::ScopedLanguage english("en");
    test::ScriptedPlatform platform;
    TForm1 form(platform);
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("Diagrammspeichern1"))->text(),
              QStringLiteral("Save &diagram as..."));
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("Info1"))->text(), QStringLiteral("&About..."));
    QStringList menus;
    for (QAction* menu : form.menuBar()->actions())
        menus << menu->text();
    // The full list pins the number and order of the menus along with their wording; the "&" that
    // marks the access key is part of the text.
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Help")}));
    std::vector<QWidget*> windows{&form, form.Form2(), form.Form3()};
    // The form is never shown, as the texts can be read from hidden widgets. A German text does
    // not end the loop, so one run reports them all, each with its window.
    for (QWidget* window : windows)
        for (const QString& text : texts_of(window))
            EXPECT_FALSE(reads_german(text)) << window->objectName().toStdString() << ": " << text.toStdString();
}

// The label-interval list shows its items in English and takes them as the German items
// they stand for; a German item typed still counts.
TEST(EnglishWindow, TheLabelIntervalListReadsInEnglish)
{
    test::qt_app();
    set_decimal_separator(',');
    test::ScopedLanguage english("en");
    test::ScriptedPlatform platform;
    TForm1 form(platform);
    auto* list = form.findChild<QComboBox*>(QStringLiteral("ComboBox4"));
    // A fatal check, because the lines below would dereference a null pointer.
    ASSERT_NE(list, nullptr);
    // "Automatic" takes index 0, so index 3 holds "every 3.".
    EXPECT_EQ(list->itemText(0), QStringLiteral("Automatic"));
    EXPECT_EQ(list->itemText(3), QStringLiteral("every 3."));
    // Setting the text acts like typing and must reach the state at once. The two values, 2 and 5,
    // differ so that a text that was ignored would show.
    list->setEditText(QStringLiteral("every 2."));
    EXPECT_EQ(form.state().beschriftungs_intervall, 2);
    list->setEditText(QStringLiteral("jedes 5."));
    EXPECT_EQ(form.state().beschriftungs_intervall, 5);
    EXPECT_EQ(label_interval_of_shown("Automatic"), "Automatisch");
    // A text that matches no item comes back unchanged instead of being turned into German or
    // refused.
    EXPECT_EQ(label_interval_of_shown("every 11."), "every 11.");
}

// The captions and buttons of the message boxes, and the texts they show.
TEST(EnglishWindow, MessageBoxesSpeakEnglish)
{
    test::qt_app();
    test::ScopedLanguage english("en");
    // The box is only built and never executed, so the test does not wait for an answer. The
    // question is fetched after the language was set, as its wording depends on it.
    auto question = make_message_box(MessageKind::confirmation, QString::fromUtf8(message_text::quit_question()),
                                     Buttons::yes_no_cancel, nullptr);
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Confirm"));
    QStringList buttons;
    for (QAbstractButton* b : question->buttons())
        buttons << b->text();
    // The comparison covers the order of the buttons as well as their texts.
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}));
    EXPECT_EQ(question->text(), QStringLiteral("Do you want to save the parameters entered before quitting?"));
    // Only the caption matters here, so the text stays empty; the temporary box lives until the
    // end of the statement.
    EXPECT_EQ(make_message_box(MessageKind::error, QString(), Buttons::ok, nullptr)->windowTitle(),
              QStringLiteral("Error"));
    EXPECT_EQ(make_message_box(MessageKind::warning, QString(), Buttons::ok, nullptr)->windowTitle(),
              QStringLiteral("Warning"));
}

}  // namespace
}  // namespace vordalix
