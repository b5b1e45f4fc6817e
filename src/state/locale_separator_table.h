// SPDX-License-Identifier: MIT
#pragma once
// The language codes and the decimal separators of the locale names that differ from
// their shorter name's, written from Qt's locale data so that the window and the
// command line agree.
#include <cstddef>

namespace vordalix {

// A language code that stands for another one: "deu" and "ger" for "de", "no" for "nb".
struct LanguageAlias {
    const char* code;
    const char* language;
};

extern const LanguageAlias language_aliases[];
extern const std::size_t language_aliases_size;

struct LocaleSeparator {
    const char* name;  // language[_Script][_TERRITORY], as locale_separator.cpp forms it
    char separator;
};

extern const LocaleSeparator locale_separator_table[];
extern const std::size_t locale_separator_table_size;

}  // namespace vordalix
