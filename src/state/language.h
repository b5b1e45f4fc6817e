// SPDX-License-Identifier: MIT
#pragma once
// The language of the texts the user reads: one rule for the window, vordalix-cli and the
// Python module.
#include <string_view>

namespace vordalix {

enum class Language { german, english };

// The language a messages setting names: German for a name beginning with "de" ("de",
// "de_DE.UTF-8", "de_AT@euro"), English for every other one, "C" and "POSIX" too.
Language language_of_locale(std::string_view name);

// The messages' language from the settings given: the first entry of language (a colon
// list such as "en_GB:de"), else the first of lc_all, lc_messages and lang that is set
// and not empty; English without any. A null pointer stands for a variable not set.
Language language_from_settings(const char* language, const char* lc_all, const char* lc_messages, const char* lang);

// The messages' language of the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), read at
// every call, so that a change of the environment takes effect at the next text.
Language messages_language();

}  // namespace vordalix
