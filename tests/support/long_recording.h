// SPDX-License-Identifier: MIT
#pragma once
// Long measurement files for tests and benchmarks, written straight to disk in pieces:
// the sampling interval 2^−10 s (a rate of exactly 1024 per second), start time 0, then
// one value per line, each followed by a blank and a CR. Whole-number values give the
// shortest line the format allows, so that files of 2^26 values stay about 270 MB.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

namespace vordalix::test {

inline constexpr const char* long_recording_xscale = "0.0009765625";

// append_value(k, text) appends the text of value k (k = 0 .. count − 1, the values of the
// channel blocks one after another); a blank and a CR follow each.
inline void write_long_recording_text(const std::string& path, std::int64_t count,
                                      const std::function<void(std::int64_t k, std::string& text)>& append_value)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot create " + path);
    std::string piece = std::string("XSCALE = ") + long_recording_xscale + "\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    piece.reserve(1 << 20);
    bool ok = true;
    for (std::int64_t k = 0; k < count && ok; ++k) {
        append_value(k, piece);
        piece += " \r";
        if (piece.size() > (1 << 20) - 64) {
            ok = std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
            piece.clear();
        }
    }
    ok = ok && std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
    ok = (std::fclose(file) == 0) && ok;
    if (!ok)
        throw std::runtime_error("cannot write " + path);
}

// value(k) for k = 0 .. count − 1: whole numbers, the shortest lines.
inline void write_long_recording(const std::string& path, std::int64_t count,
                                 const std::function<int(std::int64_t k)>& value)
{
    write_long_recording_text(path, count,
                              [&](std::int64_t k, std::string& text) { text += std::to_string(value(k)); });
}

}  // namespace vordalix::test
