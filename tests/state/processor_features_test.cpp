// SPDX-License-Identifier: MIT
#include "state/processor_features.h"

#include <gtest/gtest.h>

namespace vordalix {
namespace {

// The features read from the processor's own answers agree with the compiler's reading of
// them, which also asks whether the system saves the wider registers.
TEST(ProcessorFeatures, AgreeWithTheCompilersReading)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2")
                      && __builtin_cpu_supports("popcnt");
    const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                        && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi")
                        && __builtin_cpu_supports("avx512vbmi2");
    EXPECT_EQ(processor_features().avx2, avx2);
    EXPECT_EQ(processor_features().avx512_vbmi2, avx512);
    EXPECT_EQ(processor_features().sha,
              __builtin_cpu_supports("sha") && __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1"));
#else
    EXPECT_FALSE(processor_features().avx2);
    EXPECT_FALSE(processor_features().avx512_vbmi2);
#endif
}

}  // namespace
}  // namespace vordalix
