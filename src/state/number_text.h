#pragma once
// Number text: the one conversion between numbers and text that every part of the
// program uses to show, write or read a number.
#include <string>
#include <string_view>

#include "state/storage_types.h"

namespace vordalix {

// The decimal separator of the user's regional settings. The program reads it at
// start (and the window again when the settings change); nothing else sets it.
char decimal_separator();
void set_decimal_separator(char separator);
// The separator the environment's numeric setting asks for (LC_ALL, then LC_NUMERIC, then LANG).
char decimal_separator_from_environment();

// A value rounded to 18 significant digits (nearest, tie to even) and then to 15,
// a 16th digit of 5 or more rounding up: value = 0.d1 d2 ... d15 × 10^exponent.
struct DecimalDigits {
    bool negative = false;
    bool zero = true;
    char digits[15] = {};  // '0'..'9', d1 != '0' unless zero
    int exponent = 0;
};
DecimalDigits decimal_digits_15(Extended value);

// Writing: 15 significant digits, fixed or scientific, e.g. "0,699999988079071", "1E15".
std::string real_to_text(Extended value);
std::string integer_to_text(Integer value);

// Reading: raise "'%s' ist kein gültiger Gleitkommawert" / "... Integerwert" when the text is no number.
Extended text_to_real(std::string_view text);
Integer text_to_integer(std::string_view text);
// The same without raising; false when the text is no number.
bool try_text_to_real(std::string_view text, Extended& value);
bool try_text_to_integer(std::string_view text, Integer& value);

std::string real_conversion_error_text(std::string_view text);
std::string integer_conversion_error_text(std::string_view text);

}  // namespace vordalix
