// SPDX-License-Identifier: MIT
#pragma once
// The decimal separator of the user's regional settings: one rule for the window and
// the command line.
#include <string_view>

namespace vordalix {

// The separator a locale name such as "de_DE.UTF-8", "en_ZA", "sr_Latn_RS@latin" or "C"
// stands for, as Qt's QLocale(name).decimalPoint() gives it, where that is one printable
// ASCII character, and a point otherwise (the Arabic decimal separator, an unknown name).
char decimal_separator_of_locale(std::string_view name);

// The separator of the numeric setting in the environment: LC_ALL, then LC_NUMERIC,
// then LANG, the first that is set and not empty; "C" without any.
char decimal_separator_from_environment();

}  // namespace vordalix
