// SPDX-License-Identifier: MIT
// Number text: reading must never crash, and whatever text it accepts, writing the
// stored value and reading that back must give the same stored value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/app_error.h"
#include "state/number_text.h"
#include "state/real.h"

using namespace vordalix;

namespace {

void check_round_trips(std::string_view text)
{
    Extended x = 0;
    if (try_text_to_real(text, x)) {
        if (std::fabs(x) < 1.7e38L) {
            const Real r = Real::from(x);
            const Real back = Real::from(text_to_real(real_to_text(r)));
            if (!(back == r))
                std::abort();
        }
        if (std::fabs(x) <= 3.4028234663852886e38L) {
            const auto s = static_cast<Single>(x);
            if (static_cast<Single>(text_to_real(real_to_text(s))) != s)
                std::abort();
        }
    }
    Integer i = 0;
    if (try_text_to_integer(text, i)) {
        Integer back = 0;
        if (!try_text_to_integer(integer_to_text(i), back) || back != i)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (char separator : {',', '.'}) {
        set_decimal_separator(separator);
        check_round_trips(text);
    }
    return 0;
}
