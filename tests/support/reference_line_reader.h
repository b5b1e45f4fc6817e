// SPDX-License-Identifier: MIT
#pragma once
// An independent splitter of a whole text into lines by the program's reading rules,
// kept as the reference that tests and fuzzers hold the production reader (LineStream)
// against: a line ends at CR or CR LF, a lone LF belongs to the line, a byte 1A hex
// ends the file, and reading past the end yields empty lines.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vordalix::test {

class LineReader {
public:
    explicit LineReader(std::string bytes) : bytes_(std::move(bytes))
    {
        const auto ctrl_z = bytes_.find('\x1A');
        end_ = ctrl_z == std::string::npos ? bytes_.size() : ctrl_z;
    }

    bool eof() const { return pos_ >= end_; }

    // The next line without its end; an empty view past the end of the text.
    std::string_view next_line()
    {
        if (pos_ >= end_)
            return {};
        const char* data = bytes_.data();
        const void* cr = std::memchr(data + pos_, '\r', end_ - pos_);
        const std::size_t stop = cr == nullptr ? end_ : static_cast<std::size_t>(static_cast<const char*>(cr) - data);
        std::string_view line(data + pos_, stop - pos_);
        pos_ = stop;
        if (pos_ < end_) {
            ++pos_;  // CR
            if (pos_ < end_ && data[pos_] == '\n')
                ++pos_;
        }
        return line;
    }
    std::string read_line() { return std::string(next_line()); }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

}  // namespace vordalix::test
