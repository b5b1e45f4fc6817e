// SPDX-License-Identifier: MIT
#pragma once
// The main window driven through its real controls, with the scripted platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "window/main_window.h"
#include "qt_app.h"
#include "scripted_platform.h"
#include "state/number_text.h"
#include "test_data.h"

namespace vordalix::test {

inline std::string window_data(const char* name) { return test::test_data("window", name); }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qt_app();
        set_decimal_separator(',');
        form = std::make_unique<TForm1>(platform);
        form->set_quit_program([this] { ++quits; });
        form->show();
        form->activateWindow();
        // On an X server the activation arrives later; until then a field that gets the
        // focus receives no focus events, and leaving it would check nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
    }

    void TearDown() override { form.reset(); }

    const FirstPage& page() const { return form->first_page(); }
    EvaluationState& s() { return form->state(); }
    template <class W>
    W* child(const char* name) const
    {
        return form->findChild<W*>(QString::fromUtf8(name));
    }
    QTabBar* tabs() const { return child<QTabBar>("TabSet1"); }
    QStackedWidget* notebook() const { return child<QStackedWidget>("Notebook1"); }

    // Types into a field that has the focus and leaves it with the Tab key.
    void type_in(QWidget* field, const QString& text)
    {
        field->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->clear();
        if (auto* combo = qobject_cast<QComboBox*>(field))
            combo->lineEdit()->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // Every parameter field accepted: channels 1 and 2, gains 1, the range −10..10 N by
    // 5 N, the cutting data, and the measuring duration.
    void fill_all_parameters(const QString& tmess = QStringLiteral("0,5"))
    {
        type_in(page().ComboBox2, QStringLiteral("1"));
        type_in(page().ComboBox1, QStringLiteral("1"));
        type_in(page().Edit9, tmess);
        type_in(page().edit1, QStringLiteral("-10"));
        type_in(page().edit3, QStringLiteral("5"));
        type_in(page().Edit4, QStringLiteral("2"));
        type_in(page().Edit5, QStringLiteral("40"));
        type_in(page().Edit6, QStringLiteral("20"));
        type_in(page().Edit7, QStringLiteral("100"));
        type_in(page().Edit8, QStringLiteral("0,1"));
    }

    // A click on "OK" with the scripted file name (nothing: the dialog is cancelled).
    void click_ok(std::optional<std::string> file)
    {
        platform.files.push_back(std::move(file));
        QTest::mouseClick(page().Button1, Qt::LeftButton);
    }

    static QString memo(QPlainTextEdit* m) { return m->toPlainText(); }

    ScriptedPlatform platform;
    std::unique_ptr<TForm1> form;
    int quits = 0;
};

// The main window with a configuration folder of its own: "&Parameter einlesen" loads the
// parameter file the test writes there.
class WithParameterFile : public WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        qunsetenv("XDG_CONFIG_HOME");
    }
    std::string parameter_file() const { return config.path().toStdString() + "/vordalix/default.val"; }
    void write_parameter_file(const std::string& text) const
    {
        std::filesystem::create_directories(config.path().toStdString() + "/vordalix");
        std::ofstream(parameter_file(), std::ios::binary | std::ios::trunc) << text;
    }
    void load_parameter_file() const { child<QAction>("Parametereinlesen1")->trigger(); }
    // A file of the samples folder (a measurement or its parameter file).
    static std::string sample_path(const char* name) { return std::string(VORDALIX_TEST_DATA) + "/samples/" + name; }
    static std::string sample(const char* name)
    {
        std::ifstream in(sample_path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir config;
};

}  // namespace vordalix::test
