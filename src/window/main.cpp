// SPDX-License-Identifier: MIT
// Vordalix: the desktop program. An argument is a measurement file to evaluate at start;
// "--version" alone prints the version and opens no window.
#include <cstring>
#include <iostream>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "window/main_window.h"
#include "state/language.h"
#include "window/qt_platform.h"
#include "state/program_identity.h"
#include "state/temp_files.h"

int main(int argc, char* argv[])
{
    // "vordalix --version" answers before any window or display is needed.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "vordalix " << vordalix::program_version() << "\n" << std::flush;
        return std::cout ? 0 : 1;
    }
    vordalix::remove_temp_files_on_signals();
    vordalix::ignore_file_size_signal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vordalix"));
    // The standard dialogs in German where Qt's translations are installed and the
    // messages' language is German; in English otherwise, as Qt's own texts are.
    QTranslator qt_translations;
    if (vordalix::messages_language() == vordalix::Language::german
        && qt_translations.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_translations);
    QApplication::setFont(vordalix::program_font());
    vordalix::decimal_separator_from_system_locale();

    vordalix::QtPlatform platform;
    vordalix::TForm1 form1(platform);
    vordalix::show_centred(&form1);
    // "vordalix FILE", as a file manager's "Öffnen mit" starts it: evaluate FILE with the
    // parameter file once the window is up.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const std::string file = arguments.at(1).toStdString();
        QTimer::singleShot(0, &form1, [&form1, file] { form1.start_with_file(file); });
    }
    return QApplication::exec();
}
