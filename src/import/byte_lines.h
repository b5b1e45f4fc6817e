#pragma once
// The lines of a text file already held in memory, without copying it: a line ends
// at CR or CR LF, a lone LF belongs to the line, a byte 1A hex ends the file, and
// reading past the end yields empty lines. Each pass over the file starts its own
// ByteLines on the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace vordalix {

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
        std::size_t stop = pos_;
        // Data lines are a few characters long: a plain scan beats a library call for them.
        const std::size_t quick_end = std::min(end_, pos_ + 32);
        while (stop < quick_end && data_[stop] != '\r')
            ++stop;
        if (stop == quick_end && stop < end_) {
            const void* cr = std::memchr(data_ + stop, '\r', end_ - stop);
            stop = cr == nullptr ? end_ : static_cast<std::size_t>(static_cast<const char*>(cr) - data_);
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
