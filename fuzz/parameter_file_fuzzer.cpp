// SPDX-License-Identifier: MIT
// Parameter file: any bytes as the parameter file, loaded from memory as the menu
// command loads a file, into a page held in memory. Loading must never crash; a load that fails does so with
// an error text. A file the loader accepts, saved with the saver and loaded again, must
// give the same box states and the same stored values, and saving that second load
// would write the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "state/app_error.h"
#include "state/number_text.h"

using namespace vordalix;

namespace {

constexpr Box all_boxes[] = {Box::CheckBox1, Box::CheckBox2,  Box::CheckBox3,
                             Box::CheckBox4, Box::CheckBox11, Box::CheckBox12};

// What the page and the parameters hold after a load, as it is compared.
void reset(EvaluationState& s)
{
    for (const ParameterPair& pair : parameter_pairs()) {
        if (pair.integer_value != nullptr)
            s.*pair.integer_value = 0;
        if (pair.real_value != nullptr)
            s.*pair.real_value = Real();
        if (pair.ok != nullptr)
            s.*pair.ok = false;
    }
    s.parameter_ok = false;
    s.matrix_groesse = 0;
}

bool load(EvaluationState& s, MemoryParameterForm& form, std::string_view bytes)
{
    try {
        read_parameter_bytes(s, form, bytes);
    } catch (const AppError& e) {
        // Every refusal carries a text for the error box.
        if (std::string_view(e.what()).empty())
            std::abort();
        return false;
    }
    return form.messages.empty();
}

void check_same_values(const EvaluationState& a, const MemoryParameterForm& fa, const EvaluationState& b,
                       const MemoryParameterForm& fb)
{
    for (const Box box : all_boxes)
        if (fa.checked(box) != fb.checked(box))
            std::abort();
    for (const ParameterPair& pair : parameter_pairs()) {
        if (pair.integer_value != nullptr && a.*pair.integer_value != b.*pair.integer_value)
            std::abort();
        if (pair.real_value != nullptr && !(a.*pair.real_value == b.*pair.real_value))
            std::abort();
    }
}

void check(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<EvaluationState> s = make_evaluation_state();
    static const std::unique_ptr<EvaluationState> s2 = make_evaluation_state();

    reset(*s);
    MemoryParameterForm form;
    if (!load(*s, form, std::string_view(reinterpret_cast<const char*>(data), size)))
        return;

    // The bytes the saver writes, kept in memory: the file layer has tests of its own.
    const std::string first_version = parameter_file_text(*s, form);

    reset(*s2);
    MemoryParameterForm form2;
    try {
        read_parameter_bytes(*s2, form2, first_version);
    } catch (const AppError&) {
        // The loader accepted these values once: the saved file must load as well.
        std::abort();
    }
    if (!form2.messages.empty())
        std::abort();
    check_same_values(*s, form, *s2, form2);

    // Saving the second load would write the very same bytes.
    if (parameter_file_text(*s2, form2) != first_version)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input's length chooses the separator, so that each run loads once and both
    // separators are covered.
    set_decimal_separator(size % 2 == 0 ? ',' : '.');
    check(data, size);
    return 0;
}
