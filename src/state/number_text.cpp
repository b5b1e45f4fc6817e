#include "state/number_text.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "state/app_error.h"
#include "state/quoted_input.h"

namespace vordalix {

namespace {

char g_separator = ',';

std::string quoted(std::string_view text, std::string_view rest)
{
    std::string message(1, '\'');
    message.append(quoted_input(text));
    message.append(rest);
    return message;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// strtold under the "C" locale whatever the process locale is (Qt sets it from the environment).
locale_t c_locale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

char decimal_separator() { return g_separator; }

void set_decimal_separator(char separator) { g_separator = separator; }

char decimal_separator_from_environment()
{
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') {
            value = v;
            break;
        }
    }
    if (value == nullptr)
        return '.';
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string language = locale.substr(0, locale.find('_'));
    // Regions whose conventions differ from their language's.
    for (const char* point_region : {"de_CH", "de_LI", "it_CH", "fr_CH", "es_MX", "es_US", "pt_MO"})
        if (locale == point_region)
            return '.';
    static const char* const comma_languages[] = {
        "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "eo", "es", "et", "eu", "fi", "fo",
        "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lb", "lt", "lv", "mk", "mn",
        "nb", "nl", "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz",
        "vi"};
    for (const char* lang : comma_languages)
        if (language == lang)
            return ',';
    return '.';
}

DecimalDigits decimal_digits_15(Extended value)
{
    DecimalDigits d;
    if (value == 0.0L || std::isnan(value) || std::isinf(value))
        return d;
    d.zero = false;
    d.negative = std::signbit(value);
    // 18 significant digits, correctly rounded (glibc's printf is exact: nearest, tie to even).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    char digits18[18];
    digits18[0] = buf[0];
    std::memcpy(digits18 + 1, buf + 2, 17);
    int exp10 = std::atoi(buf + 20);  // buf: d.ddddddddddddddddde±x
    // Then 15 digits, the 16th deciding.
    char out[15];
    std::memcpy(out, digits18, 15);
    if (digits18[15] >= '5') {
        int k = 14;
        while (k >= 0 && out[k] == '9') {
            out[k] = '0';
            --k;
        }
        if (k >= 0) {
            ++out[k];
        } else {
            out[0] = '1';
            ++exp10;
        }
    }
    std::memcpy(d.digits, out, 15);
    d.exponent = exp10 + 1;  // 0.d1d2... × 10^exponent
    return d;
}

std::string real_to_text(Extended value)
{
    const DecimalDigits d = decimal_digits_15(value);
    if (d.zero)
        return "0";
    int count = 15;
    while (count > 1 && d.digits[count - 1] == '0')
        --count;
    const std::string digits(d.digits, static_cast<std::size_t>(count));
    std::string text = d.negative ? "-" : "";
    const int e = d.exponent;
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            text += '0';
            text += g_separator;
            text.append(static_cast<std::size_t>(-e), '0');
            text += digits;
        } else {
            const auto whole = static_cast<std::size_t>(e);
            if (digits.size() <= whole) {
                text += digits;
                text.append(whole - digits.size(), '0');
            } else {
                text += digits.substr(0, whole);
                text += g_separator;
                text += digits.substr(whole);
            }
        }
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += g_separator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(e - 1);
    }
    return text;
}

std::string integer_to_text(Integer value) { return std::to_string(value); }

bool try_text_to_real(std::string_view text, Extended& value)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::string c_text;
    c_text.reserve(n + 1);
    if (i < n && (text[i] == '+' || text[i] == '-'))
        c_text += text[i++];
    bool mantissa = false;
    bool any_digit = false;
    while (i < n && is_digit(text[i])) {
        c_text += text[i++];
        mantissa = any_digit = true;
    }
    if (i < n && text[i] == g_separator) {
        ++i;
        mantissa = true;
        c_text += '.';
        while (i < n && is_digit(text[i])) {
            c_text += text[i++];
            any_digit = true;
        }
    }
    if (!mantissa)
        return false;
    if (!any_digit)
        c_text += '0';  // a lone separator reads as 0
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        c_text += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            c_text += text[i++];
        bool exponent_digit = false;
        while (i < n && is_digit(text[i])) {
            c_text += text[i++];
            exponent_digit = true;
        }
        if (!exponent_digit)
            return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;
    errno = 0;
    const Extended v = strtold_l(c_text.c_str(), nullptr, c_locale());
    if (std::isinf(v) || std::isnan(v))
        return false;  // beyond the extended range
    value = v;
    return true;
}

bool try_text_to_integer(std::string_view text, Integer& value)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && text[i] == '$') {
        ++i;
        if (i == n)
            return false;
        std::uint64_t bits = 0;
        for (; i < n; ++i) {
            const char c = text[i];
            int digit;
            if (is_digit(c))
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            bits = bits * 16 + static_cast<std::uint64_t>(digit);
            if (bits > 0xFFFFFFFFull)
                return false;
        }
        value = static_cast<Integer>(static_cast<std::uint32_t>(bits));
        return true;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == n)
        return false;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!is_digit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL)
            return false;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v > 2147483647LL)
        return false;
    value = static_cast<Integer>(v);
    return true;
}

std::string real_conversion_error_text(std::string_view text)
{
    return quoted(text, "' ist kein gültiger Gleitkommawert");
}

std::string integer_conversion_error_text(std::string_view text)
{
    return quoted(text, "' ist kein gültiger Integerwert");
}

Extended text_to_real(std::string_view text)
{
    Extended v = 0;
    if (!try_text_to_real(text, v))
        throw AppError(real_conversion_error_text(text));
    return v;
}

Integer text_to_integer(std::string_view text)
{
    Integer v = 0;
    if (!try_text_to_integer(text, v))
        throw AppError(integer_conversion_error_text(text));
    return v;
}

}  // namespace vordalix
