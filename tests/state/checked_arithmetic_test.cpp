// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "state/app_error.h"
#include "state/checked_arithmetic.h"

namespace vordalix {
namespace {

// Runs calls to checked_div, store_single and trunc_integer and compares either the message they
// raise or the value they return. error_of turns a thrown AppError into its text and a normal
// return into an empty string, so failing and passing calls share one table. Any other exception
// type passes through it and fails the test.
std::string error_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.what();
    }
    return "";
}

TEST(CheckedArithmetic, RaisesTheNamedErrors)
{
    struct Case {
        const char* what;
        std::function<void()> op;
        const char* text;
    };
    // x/0 and 0/0 expect different texts. The overflowing quotient would be 1e8000, beyond an
    // 80-bit long double's roughly 1.2e4932, though both operands fit.
    const Case cases[] = {
        {"x/0", [] { checked_div(1, 0); }, "Gleitkommadivision durch Null"},
        {"-x/0", [] { checked_div(-1, 0); }, "Gleitkommadivision durch Null"},
        {"0/0", [] { checked_div(0, 0); }, "Fehler bei Gleitkomma-Operation"},
        {"overflowing quotient", [] { checked_div(1e4000L, 1e-4000L); }, "Überlauf bei Gleitkomma-Operation"},
        {"Single too large", [] { store_single(3.5e38L); }, "Überlauf bei Gleitkomma-Operation"},
        {"Single too small", [] { store_single(-3.5e38L); }, "Überlauf bei Gleitkomma-Operation"},
        {"Integer too large", [] { trunc_integer(2147483648.0L); }, "Fehler bei Gleitkomma-Operation"},
        {"Integer too small", [] { trunc_integer(-2147483649.0L); }, "Fehler bei Gleitkomma-Operation"},
        {"NaN truncated", [] { trunc_integer(std::numeric_limits<long double>::quiet_NaN()); },
         "Fehler bei Gleitkomma-Operation"},
        {"fine",
         [] {
             checked_div(1, 3);
             store_single(3.4e38L);
             // The range applies after truncation: -2147483648.9 drops to -2147483648, the
             // smallest Integer, so it passes.
             trunc_integer(-2147483648.9L);
         },
         ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.op), c.text) << c.what;
}

TEST(CheckedArithmetic, StoresAndTruncatesExactly)
{
    EXPECT_EQ(trunc_integer(9.99999999999L), 9);
    // Truncation goes toward zero; rounding down would give -10.
    EXPECT_EQ(trunc_integer(-9.9L), -9);
    EXPECT_EQ(store_single(0.7L), 0.7f);
    // Tie to even: 1 + 2^-24 lies between 1 and 1 + 2^-23.
    EXPECT_EQ(store_single(1.0L + std::ldexp(1.0L, -24)), 1.0f);
    EXPECT_EQ(store_single(1e-50L), 0.0f);  // underflow is no error
}

}  // namespace
}  // namespace vordalix
