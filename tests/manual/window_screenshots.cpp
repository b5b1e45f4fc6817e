// SPDX-License-Identifier: MIT
// Writes pictures of the main window right after the start, of its pages and of the two
// dialogs after a run on the test fixture, for the documentation:
// window_screenshots <folder>. Then the pictures of the manual's walk through the sample
// versuch1.txt: its parameter file loaded through "&Parameter einlesen" from a temporary
// configuration folder, the file evaluated, the first page and the table page taken.
// Not a test.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTest>

#include "window/main_window.h"
#include "window/qt_platform.h"
#include "window/export_dialog.h"
#include "window/options_dialog.h"
#include "scripted_platform.h"
#include "screenshot_folder.h"
#include "state/number_text.h"
#include "test_data.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(vordalix::program_font());
    // The separator of the environment, as the window takes it: a comma under de_DE.UTF-8, a
    // point under C.UTF-8, so that an English picture shows what an English user sees.
    vordalix::decimal_separator_from_system_locale();
    vordalix::test::ScreenshotFolder folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    vordalix::test::ScriptedPlatform platform;
    vordalix::TForm1 form(platform);
    form.show();
    form.activateWindow();
    // On an X server the window must be active before fields typed into check themselves.
    if (!QTest::qWaitForWindowActive(&form))
        return 1;
    QApplication::processEvents();
    folder.save(form, QStringLiteral("first-page.png"));
    const vordalix::FirstPage& p = form.first_page();
    // A number typed as the user types it: with the separator of the environment for ",".
    const auto type_in = [](QWidget* field, const char* text) {
        field->setFocus(Qt::TabFocusReason);
        QString typed = QString::fromUtf8(text);
        typed.replace(QLatin1Char(','), QLatin1Char(vordalix::decimal_separator()));
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Tab);
    };
    type_in(p.ComboBox2, "1");
    type_in(p.ComboBox1, "1");
    type_in(p.Edit9, "0,5");
    type_in(p.edit1, "-10");
    type_in(p.edit3, "1");
    type_in(p.Edit4, "4");
    type_in(p.Edit5, "40");
    type_in(p.Edit6, "20");
    type_in(p.Edit7, "100");
    type_in(p.Edit8, "0,1");
    platform.files.push_back(vordalix::test::test_data("window", "zwei_kanaele_2000_werte.txt"));
    form.Button1Click();
    folder.save(form, QStringLiteral("first-page-after-run.png"));

    auto* tabs = form.findChild<QTabBar*>(QStringLiteral("TabSet1"));
    tabs->setCurrentIndex(1);
    folder.save(form, QStringLiteral("table-page.png"));
    tabs->setCurrentIndex(2);
    folder.save(form, QStringLiteral("diagram-page-small-run.png"));

    form.Exportieren1Click();
    folder.save(*form.Form2(), QStringLiteral("export-dialog.png"));
    form.Optionen1Click();
    folder.save(*form.Form3(), QStringLiteral("options-dialog.png"));
    form.Form2()->hide();
    form.Form3()->hide();
    form.hide();

    // The sample with its own parameter file, as the manual's first steps evaluate it.
    const QString samples = QStringLiteral(VORDALIX_TEST_DATA "/samples");
    QTemporaryDir config;
    QDir().mkpath(config.path() + QStringLiteral("/vordalix"));
    QFile::copy(samples + QStringLiteral("/versuch1.val"), config.path() + QStringLiteral("/vordalix/default.val"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    vordalix::test::ScriptedPlatform sample_platform;
    vordalix::TForm1 sample_form(sample_platform);
    sample_form.show();
    sample_form.activateWindow();
    if (!QTest::qWaitForWindowActive(&sample_form))
        return 1;
    QApplication::processEvents();
    sample_form.findChild<QAction*>(QStringLiteral("Parametereinlesen1"))->trigger();
    QApplication::processEvents();
    folder.save(sample_form, QStringLiteral("first-page-parameters.png"));
    sample_platform.files.push_back((samples + QStringLiteral("/versuch1.txt")).toStdString());
    sample_form.Button1Click();
    QApplication::processEvents();
    folder.save(sample_form, QStringLiteral("first-page-versuch1.png"));
    auto* sample_tabs = sample_form.findChild<QTabBar*>(QStringLiteral("TabSet1"));
    sample_tabs->setCurrentIndex(1);
    QApplication::processEvents();
    folder.save(sample_form, QStringLiteral("table-page-versuch1.png"));

    return folder.finish({&platform, &sample_platform});
}
