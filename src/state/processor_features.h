// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
// What the processor offers beyond the x86-64 that every build runs on, asked once, when
// code that can use it first runs: not at the program's start, where each question to
// the processor costs a virtual machine an exit to its host, and most runs never read a
// long file.

namespace vordalix {

struct ProcessorFeatures {
    // AVX2 with BMI1, BMI2 and POPCNT, and the system saving the 256-bit registers.
    bool avx2 = false;
    // Besides: AVX-512 F, BW, VL, VBMI and VBMI2, and the system saving the 512-bit registers.
    bool avx512_vbmi2 = false;
    // The SHA extensions with SSSE3 and SSE4.1 (no AVX needed).
    bool sha = false;
};

// Asked on the first call; thread-safe.
const ProcessorFeatures& processor_features();

// The builds of a loop compiled for several processors: for any processor, with AVX2
// (ProcessorFeatures::avx2), with AVX-512 (ProcessorFeatures::avx512_vbmi2). Each gives
// the same results.
enum class VectorBuild { narrow, avx2, avx512 };

// Whether this processor runs build b.
bool vector_build_runs(VectorBuild b);

// The build a loop with the builds it has takes: the one chosen for a test when there
// is one (see VectorBuildChoice), else the widest of them this processor runs.
class VectorBuildChoice {
public:
    constexpr VectorBuildChoice(bool has_avx2, bool has_avx512) : has_avx2_(has_avx2), has_avx512_(has_avx512) {}
    VectorBuild build() const;
    // Whether the loop has build b and this processor runs it.
    bool available(VectorBuild b) const;
    // For tests, which hold every build to the same results: b from now on (when
    // available), or again the widest with std::nullopt. Not while another thread runs the loop.
    void choose_for_testing(std::optional<VectorBuild> b);

private:
    bool has_avx2_;
    bool has_avx512_;
    std::optional<VectorBuild> chosen_;
};

}  // namespace vordalix
