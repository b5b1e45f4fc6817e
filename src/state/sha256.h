// SPDX-License-Identifier: MIT
#pragma once
// SHA-256 (FIPS 180-4): the fingerprint a run's record gives its input and every output,
// so that a reader can tell that a file is the one a result was made from.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vordalix {

class Sha256 {
public:
    // portable: the rounds in plain C++ even where the processor has SHA instructions
    // (the tests compare both routes).
    enum class Route { fastest, portable };
    explicit Sha256(Route route = Route::fastest);
    // Adds bytes to the message; any number of calls, of any length.
    void update(std::string_view bytes);
    // The digest of everything added, as 64 lower-case hexadecimal digits. Ends the
    // message: call it once.
    std::string hex_digest();

private:
    void compress(const unsigned char* block);
    // Compresses blocks whole blocks, by the processor's instructions where allowed.
    void compress_blocks(const unsigned char* data, std::size_t blocks);

    std::array<std::uint32_t, 8> h_;
    std::array<unsigned char, 64> block_{};
    std::size_t used_ = 0;       // bytes waiting in block_
    std::uint64_t length_ = 0;   // bytes added in all
    bool instructions_ = false;  // whether the processor's SHA instructions compress
};

// The digest of bytes in hexadecimal.
std::string sha256_hex(std::string_view bytes);

// The digest of a regular file's bytes, read piece by piece, and its size. Anything but a
// regular file (a folder, a pipe, a device) is refused unread with its message; a file
// that cannot be read raises the numbered input/output error. With follow_links false a
// symbolic link is refused too, as what it is.
struct FileFingerprint {
    std::uint64_t size = 0;
    std::string sha256;
};
FileFingerprint file_fingerprint(const std::string& path, bool follow_links = true);

}  // namespace vordalix
