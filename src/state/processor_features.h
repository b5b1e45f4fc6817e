// SPDX-License-Identifier: MIT
#pragma once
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

}  // namespace vordalix
