// SPDX-License-Identifier: MIT
#pragma once
// A test run once with each build of a loop that this processor runs, each named in the
// failures, and the widest taken again afterwards.
#include <utility>

#include <gtest/gtest.h>

#include "state/processor_features.h"

namespace vordalix::test {

template <class Test>
void with_each_vector_build(VectorBuildChoice& choice, Test test)
{
    for (const auto& [build, name] : {std::pair{VectorBuild::narrow, "narrow"}, std::pair{VectorBuild::avx2, "AVX2"},
                                      std::pair{VectorBuild::avx512, "AVX-512"}}) {
        if (!choice.available(build))
            continue;
        SCOPED_TRACE(name);
        choice.choose_for_testing(build);
        test();
    }
    choice.choose_for_testing(std::nullopt);
}

}  // namespace vordalix::test
