// SPDX-License-Identifier: MIT
#include "state/processor_features.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

namespace vordalix {

namespace {

// Turns the processor's CPUID and XGETBV answers into three flags and picks from them which build
// of a vector loop runs. ask_processor fills the flags, processor_features keeps them in a static
// for the whole run, vector_build_runs maps a build to its flag, and VectorBuildChoice joins that
// with the builds a loop has. Where the guarded x86-64 code is compiled out, the flags stay false
// and the choice falls to narrow.
ProcessorFeatures ask_processor()
{
    ProcessorFeatures f;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0)
        return f;
    const bool ssse3 = (ecx & (1u << 9)) != 0;
    const bool sse41 = (ecx & (1u << 19)) != 0;
    {
        unsigned a = 0, b = 0, c = 0, d = 0;
        // Decided before the AVX checks, because these instructions need only the 128-bit
        // registers: the early returns below must still hand back this flag.
        f.sha = ssse3 && sse41 && __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & (1u << 29)) != 0;
    }
    const bool popcnt = (ecx & (1u << 23)) != 0;
    const bool osxsave = (ecx & (1u << 27)) != 0;
    const bool avx = (ecx & (1u << 28)) != 0;
    // OSXSAVE has to be known before xgetbv, which faults where the system has not enabled it.
    if (!popcnt || !osxsave || !avx)
        return f;
    // The register state the system saves: SSE and AVX (bits 1, 2), and the AVX-512 mask
    // and upper registers (bits 5, 6, 7).
    unsigned xcr0_low = 0;
    unsigned xcr0_high = 0;
    __asm__("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
    if ((xcr0_low & 0x6u) != 0x6u)
        return f;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0)
        return f;
    const bool bmi1 = (ebx & (1u << 3)) != 0;
    const bool avx2 = (ebx & (1u << 5)) != 0;
    const bool bmi2 = (ebx & (1u << 8)) != 0;
    f.avx2 = avx2 && bmi1 && bmi2;
    const bool avx512f = (ebx & (1u << 16)) != 0;
    const bool avx512bw = (ebx & (1u << 30)) != 0;
    const bool avx512vl = (ebx & (1u << 31)) != 0;
    const bool avx512vbmi = (ecx & (1u << 1)) != 0;
    const bool avx512vbmi2 = (ecx & (1u << 6)) != 0;
    // Includes f.avx2, so a processor with the AVX-512 build also has the AVX2 one.
    f.avx512_vbmi2 = f.avx2 && (xcr0_low & 0xE0u) == 0xE0u && avx512f && avx512bw && avx512vl && avx512vbmi
                     && avx512vbmi2;
#endif
    return f;
}

}  // namespace

const ProcessorFeatures& processor_features()
{
    static const ProcessorFeatures features = ask_processor();
    return features;
}

bool vector_build_runs(VectorBuild b)
{
    switch (b) {
    case VectorBuild::avx512: return processor_features().avx512_vbmi2;
    case VectorBuild::avx2: return processor_features().avx2;
    case VectorBuild::narrow: break;
    }
    return true;
}

bool VectorBuildChoice::available(VectorBuild b) const
{
    const bool has = b == VectorBuild::narrow || (b == VectorBuild::avx2 && has_avx2_)
                     || (b == VectorBuild::avx512 && has_avx512_);
    return has && vector_build_runs(b);
}

VectorBuild VectorBuildChoice::build() const
{
    if (chosen_)
        return *chosen_;
    if (available(VectorBuild::avx512))
        return VectorBuild::avx512;
    if (available(VectorBuild::avx2))
        return VectorBuild::avx2;
    return VectorBuild::narrow;
}

void VectorBuildChoice::choose_for_testing(std::optional<VectorBuild> b)
{
    // A build that is not available clears the choice instead of being kept, so build() can return
    // chosen_ without testing it again.
    chosen_ = b && available(*b) ? b : std::nullopt;
}

}  // namespace vordalix
