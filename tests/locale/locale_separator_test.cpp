// SPDX-License-Identifier: MIT
// The command line's separator rule against Qt's, which the window's locale data comes
// from: for every locale Qt knows, in the forms a locale setting takes.
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>

#include <string>

#include "state/locale_separator.h"

namespace vordalix {
namespace {

// Qt's separator as the program's 8-bit texts can hold it.
char qt_separator(const std::string& name)
{
    const QString point = QLocale(QString::fromStdString(name)).decimalPoint();
    // The bounds leave out the space (0x20) and DEL (0x7F). A comma, 0x2C, passes and is returned
    // as it is, while the Arabic decimal separator U+066B is above the range and becomes a point.
    if (point.size() == 1 && point.front().unicode() > 0x20 && point.front().unicode() < 0x7F)
        return static_cast<char>(point.front().unicode());
    // Also reached when Qt gives an empty or longer string. The table writer's separator_of falls
    // back in the same way, and the two must stay alike or the table and this expectation drift
    // apart.
    return '.';
}

// Compares name by name and goes on after a difference, since EXPECT_EQ is not fatal, so one run
// reports each differing locale. A name listed twice counts twice.
int mismatches(const QStringList& names)
{
    int count = 0;
    for (const QString& name : names) {
        const std::string n = name.toStdString();
        const char expected = qt_separator(n);
        EXPECT_EQ(decimal_separator_of_locale(n), expected) << "locale " << n;
        // The comparison adds 0 or 1.
        count += decimal_separator_of_locale(n) != expected;
    }
    return count;
}

// The three Any values act as wildcards. The C locale is not filtered out here, unlike in the
// table writer.
QList<QLocale> every_locale()
{
    return QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
}

TEST(LocaleSeparator, AgreesWithQtForEveryLocaleItKnows)
{
    const QList<QLocale> locales = every_locale();
    // Stops the test on a short list, because with no names the count of mismatches would be 0 and
    // the test would pass without checking anything.
    ASSERT_GT(locales.size(), 500);
    QStringList names;
    for (const QLocale& l : locales) {
        const QString language = QLocale::languageToCode(l.language());
        const QString script = QLocale::scriptToCode(l.script());
        const QString territory = QLocale::territoryToCode(l.territory());
        // For de_DE this gives, among others, de_DE.UTF-8, de_Latn, de_Latn_DE, de-Latn-DE, DE_DE
        // and de_de, so encoding suffixes, modifiers, hyphens and letter case are all compared
        // with Qt's reading of the same string.
        names << l.name() << l.name() + QStringLiteral(".UTF-8") << l.name() + QStringLiteral(".ISO-8859-15@euro")
              << l.name() + QStringLiteral("@euro") << l.bcp47Name() << language << language + QLatin1Char('_') + script
              << language + QLatin1Char('_') + script + QLatin1Char('_') + territory
              << language + QLatin1Char('-') + script + QLatin1Char('-') + territory << l.name().toUpper()
              << l.name().toLower();
    }
    EXPECT_EQ(mismatches(names), 0);
}

TEST(LocaleSeparator, AgreesWithQtForEveryLanguageCode)
{
    // Every ISO 639 code of every language, alone, in capitals, with each territory Qt has
    // a locale of the language for, and with territories it has none for (then the
    // language decides).
    QStringList names;
    // Starts after AnyLanguage, which is a wildcard, and includes LastLanguage.
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        QStringList territories = {QStringLiteral("US"), QStringLiteral("DE"), QStringLiteral("ZA"),
                                   QStringLiteral("001")};
        for (const QLocale& known : QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory))
            territories << QLocale::territoryToCode(known.territory());
        for (const auto type :
             {QLocale::ISO639Part1, QLocale::ISO639Part2B, QLocale::ISO639Part2T, QLocale::ISO639Part3}) {
            const QString code = QLocale::languageToCode(language, type);
            // Many languages have no two-letter code. Without this skip, names such as "_US" would
            // be added.
            if (code.isEmpty())
                continue;
            names << code << code.toUpper();
            for (const QString& territory : territories)
                names << code + QLatin1Char('_') + territory;
        }
    }
    EXPECT_EQ(mismatches(names), 0);
}

// Expectations are not written out: Qt's reading of each malformed name decides. German has a
// comma and Swiss German a point, so variants of de_CH show whether the territory was taken into
// account.
TEST(LocaleSeparator, AgreesWithQtForSettingsThatAreNoLocale)
{
    // clang-format off
    const QStringList names = {
        QString(), QStringLiteral("C"), QStringLiteral("POSIX"), QStringLiteral("C.UTF-8"), QStringLiteral("no_NO"),
        QStringLiteral("iw_IL"), QStringLiteral("in_ID"), QStringLiteral("sr_RS@latin"), QStringLiteral("de_DE@euro"),
        QStringLiteral("deutsch"), QStringLiteral("x"), QStringLiteral("de_DEU"), QStringLiteral("de_DE_x"),
        QStringLiteral("de__DE"), QStringLiteral("_DE"), QStringLiteral("de_"), QStringLiteral("12_DE"),
        QStringLiteral("de_1"), QStringLiteral("es_419"), QStringLiteral("de_Latn"), QStringLiteral("de_latn_CH"),
        QStringLiteral("de_CH_x"), QStringLiteral("de_Latn__CH"), QStringLiteral("de_x_CH"), QStringLiteral("de CH"),
        QStringLiteral("GER_ch"), QStringLiteral("no"), QStringLiteral("tl"), QStringLiteral("mo"), QStringLiteral("sh_RS"),
        QStringLiteral("xx_YY"), QStringLiteral("ar"), QStringLiteral("ar_DZ"), QStringLiteral("fa_IR"),
        QStringLiteral("en_DK@euro"),
    };
    // clang-format on
    EXPECT_EQ(mismatches(names), 0);
}

}  // namespace
}  // namespace vordalix
