// SPDX-License-Identifier: MIT
#include "state/sha256_blocks.h"

#include "state/processor_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vordalix {

// Compresses SHA-256 blocks with the x86 SHA instructions, and reports through the sha flag
// whether they may run. The state is rearranged once into two vectors, each block passes through
// sixteen groups of four rounds, and the state returns to the order a to h at the end. On other
// architectures the function has an empty body and the flag is false, so Sha256 takes its portable
// rounds.
bool processor_has_sha_instructions() { return processor_features().sha; }

#if defined(__x86_64__) || defined(__i386__)

__attribute__((target("sha,ssse3,sse4.1"))) void sha256_blocks_with_sha_instructions(std::uint32_t state[8],
                                                                                     const unsigned char* data,
                                                                                     std::size_t blocks)
{
    // The big-endian words of a block into the lanes of a vector.
    const __m128i byte_order = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    // The instructions keep the state as (a, b, e, f) and (c, d, g, h).
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
    // The names list the lanes from the highest to the lowest: the load puts a in the lowest lane,
    // hence dcba.
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abef_before = abef;
        const __m128i cdgh_before = cdgh;
        __m128i w[4];  // the last four groups of four message words
        for (int group = 0; group < 16; ++group) {
            __m128i words;
            if (group < 4) {
                words = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * group)),
                                         byte_order);
            } else {
                // W[t] = σ1(W[t−2]) + W[t−7] + σ0(W[t−15]) + W[t−16], four words at a time.
                __m128i sum = _mm_sha256msg1_epu32(w[group % 4], w[(group + 1) % 4]);
                // The shift by one word yields W[t−7]: for t = 16 to 19, words 9 to 12.
                sum = _mm_add_epi32(sum, _mm_alignr_epi8(w[(group + 3) % 4], w[(group + 2) % 4], 4));
                words = _mm_sha256msg2_epu32(sum, w[(group + 3) % 4]);
            }
            // w is a ring: this slot held the oldest group, whose words were used just above.
            w[group % 4] = words;
            __m128i message = _mm_add_epi32(
                words, _mm_load_si128(reinterpret_cast<const __m128i*>(&sha256_round_constants[4 * group])));
            // Two rounds return the new (a, b, e, f), and the old one serves as the new (c, d, g,
            // h). So the variables swap roles here, and the second call swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            // Brings the upper two words down, where the instruction reads them.
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }

    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    // The low half of feba and the high half of dchg make dcba; the other halves make hgfe.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

#else

void sha256_blocks_with_sha_instructions(std::uint32_t*, const unsigned char*, std::size_t) {}

#endif

}  // namespace vordalix
