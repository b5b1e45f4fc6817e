// Vordalix: the desktop program. It takes no arguments of its own.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "window/main_window.h"
#include "window/qt_platform.h"
#include "state/temp_files.h"

int main(int argc, char* argv[])
{
    vordalix::remove_temp_files_on_signals();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vordalix"));
    // The standard dialogs in German where Qt's translations are installed.
    QTranslator qt_texte;
    if (qt_texte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texte);
    QApplication::setFont(vordalix::programm_schrift());
    vordalix::decimal_separator_from_system_locale();

    vordalix::QtPlatform platform;
    vordalix::TForm1 form1(platform);
    vordalix::show_centred(&form1);
    return QApplication::exec();
}
