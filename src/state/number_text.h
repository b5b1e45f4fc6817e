// SPDX-License-Identifier: MIT
#pragma once
// Number text: the one conversion between numbers and text that every part of the
// program uses to show, write or read a number.
#include <cstddef>
#include <string>
#include <string_view>

#include "state/storage_types.h"

namespace vordalix {

// The decimal separator of the user's regional settings, for what is written and
// shown. The program reads it at start (the window again when the settings change, the
// Python module at each call) by the rule of locale_separator.h; nothing else sets it.
// The numbers of files are read without it (try_file_number_to_real).
char decimal_separator();
void set_decimal_separator(char separator);

// A value rounded to 18 significant digits (nearest, tie to even) and then to 15,
// a 16th digit of 5 or more rounding up: value = 0.d1 d2 ... d15 × 10^exponent.
struct DecimalDigits {
    bool negative = false;
    bool zero = true;
    char digits[15] = {};  // '0'..'9', d1 != '0' unless zero
    int exponent = 0;
};
// Takes the exact route below when the value lies in it, else the general route.
DecimalDigits decimal_digits_15(Extended value);
// The exact route: the value's decimal expansion computed in 128-bit integers (an
// integer below 2^128, or M·2^-t whose digits are those of M·5^t below 2^128). False,
// with digits untouched, when the value lies outside it (or is zero, NaN or infinite).
bool decimal_digits_15_exact(Extended value, DecimalDigits& digits);
// The general route for every value: glibc's correctly rounded printf. The exact
// route is proven against it digit for digit.
DecimalDigits decimal_digits_15_general(Extended value);

// Writing: 15 significant digits, fixed or scientific, e.g. "0,699999988079071", "1E15".
std::string real_to_text(Extended value);
// Room a writer below needs at out: the longest text, "-d,ddddddddddddddE-4951" (23
// characters), and the 16-byte digit stores that run past the end of the text.
inline constexpr std::size_t real_text_room = 48;
// Writes real_to_text(value) of a Single at out, where real_text_room bytes must be free,
// and returns its length. A whole Single below 2^24 is written from its integer digits,
// without a decimal route.
std::size_t write_single_real_text(char* out, Single value);
std::string integer_to_text(Integer value);

// Reading: raise "'%s' ist kein gültiger Gleitkommawert" / "... Integerwert" when the text is no number.
Extended text_to_real(std::string_view text);
Integer text_to_integer(std::string_view text);
// The same without raising; false when the text is no number.
bool try_text_to_real(std::string_view text, Extended& value);
bool try_text_to_integer(std::string_view text, Integer& value);

// Reading a number of a file (the measurement file's header and values, the parameter
// file). Such a number is one value without digit grouping, so "," and "." both stand
// for the decimal separator whatever the regional settings: the text with every "."
// turned into "," is read as number text with the comma. A text with two separators
// ("1,2.3", "1.000,5") is no number; a lone separator reads as 0, a lone sign as none.
bool try_file_number_to_real(std::string_view text, Extended& value);
// The same, raising the conversion error for the text as punkt_in_komma_umwandeln shows it.
Extended file_number_to_real(std::string_view text);
// Every "." becomes the decimal separator: a file's number as the messages show it. All
// other characters stay, the length too.
void punkt_in_komma_umwandeln(std::string& text);

std::string real_conversion_error_text(std::string_view text);
std::string integer_conversion_error_text(std::string_view text);

}  // namespace vordalix
