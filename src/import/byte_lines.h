#pragma once
// The lines of a text file already held in memory, without copying it: a line ends
// at CR or CR LF, a lone LF belongs to the line, a byte 1A hex ends the file, and
// reading past the end yields empty lines. Each pass over the file starts its own
// ByteLines on the same bytes.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vordalix {

static_assert(std::endian::native == std::endian::little, "the line search reads the bytes of a word from its low end");

class ByteLines {
public:
    explicit ByteLines(std::string_view bytes) : data_(bytes.data())
    {
        const void* ctrl_z = bytes.empty() ? nullptr : std::memchr(bytes.data(), '\x1A', bytes.size());
        end_ = ctrl_z == nullptr ? bytes.size() : static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - data_);
    }

    bool eof() const { return pos_ >= end_; }

    // The next line without its end; an empty view past the end of the file.
    std::string_view next_line()
    {
        if (pos_ >= end_)
            return {};
        // Data lines are a few characters long: eight bytes at a time, the first CR
        // found by a bit trick instead of a branch per byte.
        std::size_t stop = pos_;
        for (;;) {
            if (stop + 8 > end_) {
                while (stop < end_ && data_[stop] != '\r')
                    ++stop;
                break;
            }
            std::uint64_t word;
            std::memcpy(&word, data_ + stop, 8);
            const std::uint64_t x = word ^ 0x0D0D0D0D0D0D0D0DULL;  // CR bytes become 0
            // The lowest set bit marks the first zero byte (higher ones may be false).
            const std::uint64_t zero = (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
            if (zero != 0) {
                stop += static_cast<std::size_t>(std::countr_zero(zero)) / 8;
                break;
            }
            stop += 8;
        }
        const std::string_view line(data_ + pos_, stop - pos_);
        pos_ = stop;
        if (pos_ < end_) {
            ++pos_;  // CR
            if (pos_ < end_ && data_[pos_] == '\n')
                ++pos_;
        }
        return line;
    }

private:
    const char* data_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

}  // namespace vordalix
