// SPDX-License-Identifier: MIT
#include "state/quoted_input.h"

#include <string>

#include <gtest/gtest.h>

#include "state/number_text.h"

namespace vordalix {
namespace {

TEST(QuotedInput, CutsLongTextAndShowsControlBytes)
{
    const struct {
        std::string input;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"0,5x", "0,5x"},
        {std::string(40, '7'), std::string(40, '7')},
        {std::string(41, '7'), std::string(40, '7') + "…"},
        {std::string(1 << 20, '9'), std::string(40, '9') + "…"},
        {std::string("0,0\0"
                     "1",
                     5),
         "0,0␀1"},
        {"a\tb\rc\x1b\x7f", "a␉b␍c␛␡"},
        // Characters, not bytes, are counted, and a character is never split.
        {std::string(39, 'x') + "äö", std::string(39, 'x') + "ä…"},
        // A byte that starts no UTF-8 character stays as it is and counts as one.
        {"\xe4\xf6", "\xe4\xf6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quoted_input(c.input), c.shown) << c.input.size();
}

TEST(QuotedInput, ConversionErrorsQuoteTheTextReadably)
{
    EXPECT_EQ(real_conversion_error_text(std::string("0,0\0"
                                                     "7",
                                                     5)),
              "'0,0␀7' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(integer_conversion_error_text(std::string(100000, '1')),
              "'" + std::string(40, '1') + "…' ist kein gültiger Integerwert");
}

}  // namespace
}  // namespace vordalix
