// SPDX-License-Identifier: MIT
#include "state/sha256.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "state/app_error.h"
#include "state/line_stream.h"
#include "state/sha256_blocks.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// Computes SHA-256 over a message that arrives in pieces, and over a file's content. update
// completes a waiting block first, compresses whole blocks straight from the caller's bytes and
// keeps the rest in block_; hex_digest pads that rest and prints h_. Both go through
// compress_blocks, which hands h_ to the processor's instructions or to the portable compress.
// sha256_hex and file_fingerprint each feed a Sha256 of their own.
constexpr std::uint32_t rotate_right(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

Sha256::Sha256(Route route)
    : h_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19},
      instructions_(route == Route::fastest && processor_has_sha_instructions())
{}

void Sha256::compress_blocks(const unsigned char* data, std::size_t blocks)
{
    if (instructions_) {
        sha256_blocks_with_sha_instructions(h_.data(), data, blocks);
        return;
    }
    for (; blocks > 0; --blocks, data += 64)
        compress(data);
}

void Sha256::compress(const unsigned char* block)
{
    std::array<std::uint32_t, 64> w{};
    // Big-endian words. Each byte is widened before its shift, since 0x80 or more shifted by 24
    // does not fit a signed int.
    for (std::size_t t = 0; t < 16; ++t)
        w[t] = std::uint32_t{block[4 * t]} << 24 | std::uint32_t{block[4 * t + 1]} << 16
               | std::uint32_t{block[4 * t + 2]} << 8 | std::uint32_t{block[4 * t + 3]};
    // Each word needs those 2, 7, 15 and 16 places before it, so t must rise.
    for (std::size_t t = 16; t < 64; ++t) {
        const std::uint32_t s0 = rotate_right(w[t - 15], 7) ^ rotate_right(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = rotate_right(w[t - 2], 17) ^ rotate_right(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
    for (std::size_t t = 0; t < 64; ++t) {
        const std::uint32_t t1 = h + (rotate_right(e, 6) ^ rotate_right(e, 11) ^ rotate_right(e, 25))
                                 + ((e & f) ^ (~e & g)) + sha256_round_constants[t] + w[t];
        const std::uint32_t t2 = (rotate_right(a, 2) ^ rotate_right(a, 13) ^ rotate_right(a, 22))
                                 + ((a & b) ^ (a & c) ^ (b & c));
        // The order matters: each letter takes its neighbour's value before that neighbour is
        // overwritten, so e reads d before d takes c.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    h_[0] += a;
    h_[1] += b;
    h_[2] += c;
    h_[3] += d;
    h_[4] += e;
    h_[5] += f;
    h_[6] += g;
    h_[7] += h;
}

void Sha256::update(std::string_view bytes)
{
    length_ += bytes.size();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    if (used_ > 0) {
        // With 60 bytes waiting, a piece of 100 gives 4 to complete the block, then 64 are
        // compressed in place and 32 wait in block_.
        const std::size_t take = std::min(n, block_.size() - used_);
        std::copy(p, p + take, block_.begin() + static_cast<std::ptrdiff_t>(used_));
        used_ += take;
        p += take;
        n -= take;
        // Without this return the lines below would set used_ to 0 and lose the bytes waiting.
        if (used_ < block_.size())
            return;
        compress_blocks(block_.data(), 1);
        used_ = 0;
    }
    compress_blocks(p, n / 64);
    p += n / 64 * 64;
    n %= 64;
    std::copy(p, p + n, block_.begin());
    // Less than 64 after every update, so hex_digest has room for its 0x80 byte.
    used_ = n;
}

std::string Sha256::hex_digest()
{
    // The padding: one 1 bit, zeros up to 8 bytes before a block's end, the length in bits.
    const std::uint64_t bits = length_ * 8;
    block_[used_++] = 0x80;
    // The length needs the last 8 bytes. With 55 bytes waiting, used_ is now 56 and one block is
    // enough; with 56 it is 57, and the length goes into a further block.
    if (used_ > 56) {
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(used_), block_.end(), 0);
        compress_blocks(block_.data(), 1);
        used_ = 0;
    }
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(used_), block_.begin() + 56, 0);
    // Big-endian, the highest byte first.
    for (std::size_t k = 0; k < 8; ++k)
        block_[56 + k] = static_cast<unsigned char>(bits >> (56 - 8 * k));
    compress_blocks(block_.data(), 1);
    used_ = 0;
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (const std::uint32_t word : h_)
        for (int shift = 28; shift >= 0; shift -= 4)
            hex += digits[(word >> shift) & 0xf];
    return hex;
}

std::string sha256_hex(std::string_view bytes)
{
    Sha256 hash;
    hash.update(bytes);
    return hash.hex_digest();
}

FileFingerprint file_fingerprint(const std::string& path, bool follow_links)
{
    if (path.empty())
        throw_io_error(2);
    // Not blocking: a pipe opens at once and is refused below, never waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (follow_links ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        // With O_NOFOLLOW, ELOOP means that the path itself is a symbolic link. When links are
        // followed it means too many of them, an ordinary open error.
        if (errno == ELOOP && !follow_links)
            throw AppError(no_regular_file_text(path), ErrorKind::file_refused);
        throw_read_open_error(path, errno);
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file tested is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw AppError(no_regular_file_text(path), ErrorKind::file_refused);
    }
    FileFingerprint print;
    Sha256 hash;
    const int err = read_to_end(fd, [&](std::string_view piece) {
        // Counted from the pieces hashed, not taken from st_size, so size and digest describe the
        // same bytes even if the file grows meanwhile.
        print.size += piece.size();
        hash.update(piece);
    });
    if (err != 0) {
        ::close(fd);
        throw_io_error_from_errno(err);
    }
    ::close(fd);
    print.sha256 = hash.hex_digest();
    return print;
}

}  // namespace vordalix
