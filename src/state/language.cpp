// SPDX-License-Identifier: MIT
#include "state/language.h"

#include <cstdlib>

namespace vordalix {

// Decides between German and English, with English as the fallback. messages_language takes the
// four environment variables, language_from_settings picks the one setting that counts, and
// language_of_locale judges its name.
Language language_of_locale(std::string_view name)
{
    if (name.size() < 2 || name.substr(0, 2) != "de")
        return Language::english;
    if (name.size() == 2)
        return Language::german;
    const char next = name[2];
    // Only a separator may follow, so "de_CH" is German but "deu" is not.
    return next == '_' || next == '.' || next == '@' ? Language::german : Language::english;
}

Language language_from_settings(const char* language, const char* lc_all, const char* lc_messages, const char* lang)
{
    if (language != nullptr) {
        // The first entry that is not empty: "::en" names English.
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            // This entry decides alone: "fr:de" gives English, although German comes later in the
            // list.
            if (!entry.empty())
                return language_of_locale(entry);
            if (colon == std::string_view::npos)
                break;
            list.remove_prefix(colon + 1);
        }
    }
    // Reached when the list is unset, empty or nothing but colons.
    for (const char* value : {lc_all, lc_messages, lang})
        if (value != nullptr && *value != '\0')
            return language_of_locale(value);
    return Language::english;
}

Language messages_language()
{
    return language_from_settings(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                  std::getenv("LANG"));
}

}  // namespace vordalix
