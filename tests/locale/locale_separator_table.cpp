// SPDX-License-Identifier: MIT
// Writes src/state/locale_separator_table.cpp from Qt's locale data: the language codes
// that stand for another (ISO 639-2 and -3 codes, replaced codes such as "no" and "iw"),
// and the decimal separator of every locale name Qt knows, as few entries as the lookup
// of locale_separator.cpp needs (a name whose separator its shorter name already gives
// is left out).
// Run by hand after a change of Qt: locale_separator_table > src/state/locale_separator_table.cpp
#include <QLocale>
#include <QString>

#include <cstdio>
#include <map>
#include <string>

namespace {

// The separator as the program's 8-bit texts hold it: one printable ASCII character,
// otherwise a point.
char separator_of(const QString& name)
{
    const QString point = QLocale(name).decimalPoint();
    if (point.size() == 1 && point.front().unicode() > 0x20 && point.front().unicode() < 0x7F)
        return static_cast<char>(point.front().unicode());
    return '.';
}

QString language_code(QLocale::Language language, QLocale::LanguageCodeTypes type)
{
    return QLocale::languageToCode(language, type);
}

}  // namespace

int main()
{
    // Every name, keyed as the lookup forms it: language, language_Script,
    // language_Script_TERRITORY and language_TERRITORY.
    std::map<std::string, char> languages, scripts, full, territories;
    std::map<std::string, std::string> aliases;
    auto add_language = [&](const QString& code) {
        if (code.isEmpty())
            return;
        const QString canonical = QLocale::languageToCode(QLocale(code).language());
        if (canonical != code)
            aliases[code.toStdString()] = canonical.toStdString();
        else
            languages[code.toStdString()] = separator_of(code);
    };
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        for (const auto type :
             {QLocale::ISO639Part1, QLocale::ISO639Part2B, QLocale::ISO639Part2T, QLocale::ISO639Part3})
            add_language(language_code(language, type));
    }
    // Codes that were replaced in ISO 639 and that locale names still use.
    for (const char* legacy : {"no", "iw", "in", "ji", "tl", "mo", "sh"})
        add_language(QString::fromLatin1(legacy));
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        if (l.language() == QLocale::C)
            continue;
        const QString language = QLocale::languageToCode(l.language());
        const QString script = QLocale::scriptToCode(l.script());
        const QString territory = QLocale::territoryToCode(l.territory());
        const QString ls = language + QLatin1Char('_') + script;
        const QString lt = language + QLatin1Char('_') + territory;
        const QString lst = ls + QLatin1Char('_') + territory;
        scripts[ls.toStdString()] = separator_of(ls);
        full[lst.toStdString()] = separator_of(lst);
        territories[lt.toStdString()] = separator_of(lt);
    }
    auto language_of = [&](const std::string& key) {
        const auto it = languages.find(key.substr(0, key.find('_')));
        return it == languages.end() ? '.' : it->second;
    };
    std::printf("// SPDX-License-Identifier: MIT\n"
                "// Written by tests/locale/locale_separator_table.cpp from the locale data of Qt %s;\n"
                "// the test test_locale_separator compares it with Qt. Do not edit by hand.\n"
                "#include \"state/locale_separator_table.h\"\n\n"
                "namespace vordalix {\n\n",
                qVersion());
    std::printf("// Language codes that Qt reads as another language's code.\n"
                "const LanguageAlias language_aliases[] = {\n");
    std::string line = "   ";
    auto put = [&](const std::string& entry) {
        if (line.size() + entry.size() > 110) {
            std::printf("%s\n", line.c_str());
            line = "   ";
        }
        line += entry;
    };
    for (const auto& [code, language] : aliases)
        put(" {\"" + code + "\", \"" + language + "\"},");
    std::printf("%s\n};\n\nconst std::size_t language_aliases_size = %zu;\n\n", line.c_str(), aliases.size());
    line = "   ";
    std::printf("// Sorted by name. A name missing here has the separator of its shorter name, and a\n"
                "// language missing here has a point.\n"
                "const LocaleSeparator locale_separator_table[] = {\n");
    std::map<std::string, char> out;
    for (const auto& [key, c] : languages)
        if (c != '.')
            out[key] = c;
    for (const auto& [key, c] : scripts)
        if (c != language_of(key))
            out[key] = c;
    for (const auto& [key, c] : full) {
        const std::string ls = key.substr(0, key.rfind('_'));
        if (c != (scripts.count(ls) != 0 ? scripts[ls] : language_of(key)))
            out[key] = c;
    }
    for (const auto& [key, c] : territories)
        if (c != language_of(key))
            out[key] = c;
    for (const auto& [key, c] : out)
        put(std::string(" {\"") + key + "\", '" + c + "'},");
    std::printf("%s\n};\n\nconst std::size_t locale_separator_table_size = %zu;\n\n}  // namespace vordalix\n",
                line.c_str(), out.size());
    return 0;
}
