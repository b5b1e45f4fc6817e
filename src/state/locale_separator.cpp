// SPDX-License-Identifier: MIT
#include "state/locale_separator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "state/locale_separator_table.h"

namespace vordalix {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
bool all_of(std::string_view part, bool (*test)(char)) { return std::all_of(part.begin(), part.end(), test); }

// The entry for name in a table sorted by name, or nullptr.
template <typename Entry, typename Key>
const Entry* find(const Entry* begin, std::size_t size, const std::string& name, Key key)
{
    const Entry* const end = begin + size;
    const Entry* it = std::lower_bound(
        begin, end, name, [&](const Entry& e, const std::string& n) { return std::strcmp(e.*key, n.c_str()) < 0; });
    return it != end && name == it->*key ? it : nullptr;
}

// The next part of a name, up to "_" or "-"; the rest of the name stays in name.
std::string_view next_part(std::string_view& name)
{
    const std::size_t cut = name.find_first_of("_-");
    const std::string_view part = name.substr(0, cut);
    name = cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
    return part;
}

}  // namespace

char decimal_separator_of_locale(std::string_view name)
{
    // language[_Script][_TERRITORY][.codeset][@modifier], "-" also between the parts. The
    // codeset and the modifier do not change the numbers; a part that is no script or
    // territory ends the name there, as Qt reads it.
    name = name.substr(0, name.find_first_of(".@"));
    const std::string_view language_part = next_part(name);
    if (language_part.size() < 2 || language_part.size() > 3 || !all_of(language_part, is_letter))
        return '.';  // also "C" and "POSIX"
    std::string language(language_part);
    std::transform(language.begin(), language.end(), language.begin(), lower);
    if (const LanguageAlias* alias = find(language_aliases, language_aliases_size, language, &LanguageAlias::code))
        language = alias->language;
    std::string_view part = next_part(name);
    std::string script;
    if (part.size() == 4 && is_upper(part[0]) && all_of(part.substr(1), is_lower)) {
        script = std::string(part);
        part = next_part(name);
    }
    std::string territory;
    if ((part.size() == 2 && all_of(part, is_letter)) || (part.size() == 3 && all_of(part, is_digit))) {
        territory = std::string(part);
        std::transform(territory.begin(), territory.end(), territory.begin(), upper);
    }
    // The longest name the table holds decides: language_Script_TERRITORY or
    // language_TERRITORY, then language_Script, then the language.
    std::string candidates[3];
    int n = 0;
    if (!territory.empty())
        candidates[n++] = language + '_' + (script.empty() ? "" : script + '_') + territory;
    if (!script.empty())
        candidates[n++] = language + '_' + script;
    candidates[n++] = language;
    for (int i = 0; i < n; ++i)
        if (const LocaleSeparator* e = find(locale_separator_table, locale_separator_table_size, candidates[i],
                                            &LocaleSeparator::name))
            return e->separator;
    return '.';
}

char decimal_separator_from_environment()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return decimal_separator_of_locale(value);
    }
    return decimal_separator_of_locale("C");
}

}  // namespace vordalix
