// SPDX-License-Identifier: MIT
#pragma once
// The compression of whole 64-byte blocks into a SHA-256 state, by the processor's own
// SHA instructions where it has them: about seven times the speed of the portable rounds,
// which matters because a run's record hashes every input and output it names.
#include <cstddef>
#include <cstdint>

namespace vordalix {

// Whether this processor has the SHA, SSSE3 and SSE4.1 instructions the fast route needs.
bool processor_has_sha_instructions();

// Compresses blocks consecutive 64-byte blocks from data into state (a, b, ..., h) with
// those instructions; only where processor_has_sha_instructions().
void sha256_blocks_with_sha_instructions(std::uint32_t state[8], const unsigned char* data, std::size_t blocks);

}  // namespace vordalix
