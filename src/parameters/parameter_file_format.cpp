// SPDX-License-Identifier: MIT
#include "parameters/parameter_file_format.h"

#include <cstdlib>

#include "state/number_text.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

using Kind = ParameterPair::Kind;
using S = EvaluationState;

// The field, both value pointers and ok keep their defaults here, so ok is null for a box: look at
// kind before going through any of these pointers.
constexpr ParameterPair box_pair(const char* key, Box box) { return {key, Kind::box, box}; }

constexpr ParameterPair integer_pair(const char* key, Field field, Integer S::*value, bool S::*ok)
{
    // The initialiser is positional, so it must follow the member order of ParameterPair.
    // CheckBox1 only fills the place before field, and the nullptr stands for real_value.
    return {key, Kind::integer, Box::CheckBox1, field, value, nullptr, ok};
}

constexpr ParameterPair real_pair(const char* key, Field field, Real S::*value, bool S::*ok)
{
    return {key, Kind::real, Box::CheckBox1, field, nullptr, value, ok};
}

// The position in this table is the index k shared by parameter_file_values and the found flags of
// a load, and it fixes the order in which the file is written. ComboBox2 belongs to kx and
// ComboBox1 to ky, crosswise to their numbers.
const std::array<ParameterPair, 17> pairs = {{
    box_pair("CheckBox1.checked", Box::CheckBox1),
    box_pair("CheckBox2.checked", Box::CheckBox2),
    box_pair("CheckBox3.checked", Box::CheckBox3),
    box_pair("CheckBox4.checked", Box::CheckBox4),
    box_pair("CheckBox11.checked", Box::CheckBox11),
    box_pair("CheckBox12.checked", Box::CheckBox12),
    integer_pair("kx", Field::ComboBox2, &S::kx, &S::kx_ok),
    integer_pair("ky", Field::ComboBox1, &S::ky, &S::ky_ok),
    real_pair("Tmess", Field::Edit9, &S::Tmess, &S::Tmess_ok),
    real_pair("dichte_min", Field::edit1, &S::dichte_min, &S::dichte_min_ok),
    real_pair("dichte_max", Field::edit2, &S::dichte_max, &S::dichte_max_ok),
    real_pair("dichte_schrittweite", Field::edit3, &S::dichte_schrittweite, &S::dichte_schrittweite_ok),
    integer_pair("zaehnezahl", Field::Edit4, &S::zaehnezahl, &S::zaehnezahl_ok),
    real_pair("bohrungsdurchmesser", Field::Edit5, &S::bohrungsdurchmesser, &S::bohrungsdurchmesser_ok),
    real_pair("fraeserdurchmesser", Field::Edit6, &S::fraeserdurchmesser, &S::fraeserdurchmesser_ok),
    real_pair("schnittgeschwindigkeit", Field::Edit7, &S::schnittgeschwindigkeit, &S::schnittgeschwindigkeit_ok),
    real_pair("zahnvorschub", Field::Edit8, &S::zahnvorschub, &S::zahnvorschub_ok),
}};

}  // namespace

const std::array<ParameterPair, 17>& parameter_pairs() { return pairs; }

std::string real_file_form(Extended value)
{
    const DecimalDigits d = decimal_digits_15(value);
    std::string text;
    // 23 is the sign place, a digit, the point, 14 digits, "E", the exponent's sign and 4 exponent
    // digits.
    text.reserve(23);
    text += d.negative ? '-' : ' ';
    // Zero has no leading non-zero digit to put before the point, so its 22 characters after the
    // sign place are written as a constant.
    if (d.zero) {
        text += "0.00000000000000E+0000";
        return text;
    }
    text += d.digits[0];
    text += '.';
    text.append(d.digits + 1, 14);
    // decimal_digits_15 gives 0.d1d2... × 10^exponent; the file shows d1.d2... × 10^(exponent − 1).
    const int exponent = d.exponent - 1;
    // For 250 the digits are 25 followed by zeros and d.exponent is 3, so exponent is 2 and the
    // result is " 2.50000000000000E+0002".
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    // A Real's exponent has at most two digits; the file pads it to four.
    const std::string exponent_digits = std::to_string(std::abs(exponent));
    // The size is unsigned: without this test, more than four digits would make the subtraction
    // wrap round to a huge count.
    if (exponent_digits.size() < 4)
        text.append(4 - exponent_digits.size(), '0');
    text += exponent_digits;
    return text;
}

std::array<ParameterValue, 17> parameter_file_values(const EvaluationState& s, const ParameterForm& form)
{
    std::array<ParameterValue, 17> values{};
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const ParameterPair& pair = pairs[k];
        values[k].key = pair.key;
        switch (pair.kind) {
        case Kind::box: values[k].value = form.checked(pair.box) ? "TRUE" : "FALSE"; break;
        case Kind::integer: values[k].value = integer_to_text(s.*pair.integer_value); break;
        case Kind::real: values[k].value = real_file_form((s.*pair.real_value).value()); break;
        }
    }
    return values;
}

std::string parameter_file_text(const EvaluationState& s, const ParameterForm& form)
{
    std::string text;
    text.reserve(600);
    // The array is returned by value and lives until the loop ends, so the reference v stays
    // valid.
    for (const ParameterValue& v : parameter_file_values(s, form)) {
        append_line(text, v.key);
        append_line(text, v.value);
    }
    return text;
}

}  // namespace vordalix
