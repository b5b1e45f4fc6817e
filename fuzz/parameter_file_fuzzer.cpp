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

constexpr Box alle_boxen[] = {Box::CheckBox1, Box::CheckBox2,  Box::CheckBox3,
                              Box::CheckBox4, Box::CheckBox11, Box::CheckBox12};

// What the page and the parameters hold after a load, as it is compared.
void zuruecksetzen(EvaluationState& s)
{
    for (const ParameterPair& paar : parameter_pairs()) {
        if (paar.integer_wert != nullptr)
            s.*paar.integer_wert = 0;
        if (paar.real_wert != nullptr)
            s.*paar.real_wert = Real();
        if (paar.ok != nullptr)
            s.*paar.ok = false;
    }
    s.parameter_ok = false;
    s.matrix_groesse = 0;
}

bool laden(EvaluationState& s, MemoryParameterForm& form, std::string_view bytes)
{
    try {
        standard_werte_aus_bytes_lesen(s, form, bytes);
    } catch (const AppError& e) {
        // Every refusal carries a text for the error box.
        if (std::string_view(e.what()).empty())
            std::abort();
        return false;
    }
    return form.messages.empty();
}

void gleiche_werte_pruefen(const EvaluationState& a, const MemoryParameterForm& fa, const EvaluationState& b,
                           const MemoryParameterForm& fb)
{
    for (const Box box : alle_boxen)
        if (fa.checked(box) != fb.checked(box))
            std::abort();
    for (const ParameterPair& paar : parameter_pairs()) {
        if (paar.integer_wert != nullptr && a.*paar.integer_wert != b.*paar.integer_wert)
            std::abort();
        if (paar.real_wert != nullptr && !(a.*paar.real_wert == b.*paar.real_wert))
            std::abort();
    }
}

void pruefen(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<EvaluationState> s = make_evaluation_state();
    static const std::unique_ptr<EvaluationState> s2 = make_evaluation_state();

    zuruecksetzen(*s);
    MemoryParameterForm form;
    if (!laden(*s, form, std::string_view(reinterpret_cast<const char*>(data), size)))
        return;

    // The bytes the saver writes, kept in memory: the file layer has tests of its own.
    const std::string erste_fassung = standard_werte_text(*s, form);

    zuruecksetzen(*s2);
    MemoryParameterForm form2;
    try {
        standard_werte_aus_bytes_lesen(*s2, form2, erste_fassung);
    } catch (const AppError&) {
        // The loader accepted these values once: the saved file must load as well.
        std::abort();
    }
    if (!form2.messages.empty())
        std::abort();
    gleiche_werte_pruefen(*s, form, *s2, form2);

    // Saving the second load would write the very same bytes.
    if (standard_werte_text(*s2, form2) != erste_fassung)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input's length chooses the separator, so that each run loads once and both
    // separators are covered.
    set_decimal_separator(size % 2 == 0 ? ',' : '.');
    pruefen(data, size);
    return 0;
}
