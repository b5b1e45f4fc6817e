// SPDX-License-Identifier: MIT
// Writes a picture of the page "Dichtediagramm" after a run, for the documentation:
//   diagram_page_screenshot <folder> <measurement file>
// The parameters come from the program's parameter file through "&Parameter einlesen"
// (default.val under $XDG_CONFIG_HOME/vordalix/). Not a test.
#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <cstdio>

#include "window/main_window.h"
#include "window/qt_platform.h"
#include "scripted_platform.h"
#include "screenshot_folder.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: diagram_page_screenshot ORDNER MESSDATEI\n");
        return 2;
    }
    QApplication::setFont(vordalix::program_font());
    vordalix::decimal_separator_from_system_locale();
    vordalix::test::ScreenshotFolder folder(QString::fromLocal8Bit(argv[1]));

    vordalix::test::ScriptedPlatform platform;
    vordalix::TForm1 form(platform);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    form.findChild<QAction*>(QStringLiteral("Parametereinlesen1"))->trigger();
    platform.files.push_back(std::string(argv[2]));
    form.Button1Click();
    form.findChild<QTabBar*>(QStringLiteral("TabSet1"))->setCurrentIndex(2);
    QApplication::processEvents();
    folder.save(form, QStringLiteral("diagram-page.png"));
    return folder.finish({&platform});
}
