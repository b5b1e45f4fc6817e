// SPDX-License-Identifier: MIT
#pragma once
// The lines of a text file, read a piece at a time so that memory stays bounded whatever
// the file holds: a line ends at CR or CR LF, a lone LF belongs to the line, a byte 1A hex
// ends the file, and reading past the end yields empty lines. A line longer than
// max_line_bytes keeps its first max_line_bytes bytes and is marked as cut; the rest of
// it is skipped unseen.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vordalix {

namespace detail {

// Everything a LineStream holds, in one record: a move takes it whole.
struct LineStreamState {
    int fd_ = -1;
    std::string_view unread_;  // a memory source handed over in pieces
    std::size_t piece_bytes_ = 0;
    std::unique_ptr<char[]> buffer_;
    const char* data_ = nullptr;  // the bytes in memory: buffer_ or the caller's
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool source_done_ = false;
    bool skip_lf_ = false;  // a CR ended the last piece: an LF that starts the next belongs to it
    bool cut_ = false;
    std::string long_line_;  // a line that runs over the end of a piece
    std::uint64_t total_bytes_ = 0;
    std::uint64_t piece_start_ = 0;  // bytes of the source before the piece in memory
    std::size_t piece_size_ = 0;
    std::uint64_t read_offset_ = 0;          // of the file's next byte to read
    std::uint64_t read_limit_ = UINT64_MAX;  // the file's bytes from here on belong to another stream
    bool end_mark_ = false;
};

}  // namespace detail

class LineStream : private detail::LineStreamState {
public:
    // Far longer than any line a measurement or parameter file holds.
    static constexpr std::size_t max_line_bytes = std::size_t{1} << 20;

    // Opens a file to read without ever blocking: anything that is not a regular file (a
    // pipe, a device, a folder) is refused with a message that names the file. A failure
    // to open raises the numbered input/output error.
    static LineStream open_file(const std::string& path);
    // The lines of bytes already in memory (not copied: they must outlive the stream).
    static LineStream of_bytes(std::string_view bytes);
    // The same bytes handed over piece_bytes at a time, as a file is read: for tests of
    // lines and line ends that straddle two pieces.
    static LineStream of_bytes_in_pieces(std::string_view bytes, std::size_t piece_bytes);

    // A stream moved from is left empty: at its end, with no file to close.
    // A file's stream that has this many unread bytes or more can be split in two.
    static constexpr std::uint64_t min_split_bytes = std::uint64_t{1} << 22;
    // Splits a file's stream at the start of a line near the middle of its unread bytes:
    // this stream then ends there, and the returned one reads from there to the end of the
    // file (its byte counts start there). None when the stream is no file's, has fewer
    // than min_split_bytes unread bytes, or no line ends close after the middle.
    std::optional<LineStream> split_off_second_half();
    // Whether the source ended at a byte 1A hex.
    bool ended_at_end_mark() const { return end_mark_; }

    LineStream(LineStream&&) noexcept;
    LineStream& operator=(LineStream&&) noexcept;
    ~LineStream();

    // True when no line is left. Reads on when the piece in memory is used up; a read
    // failure raises the numbered input/output error.
    bool eof() { return pos_ >= end_ && !fill(); }
    // The next line without its end; an empty view past the end. The view stays valid
    // until the next call.
    std::string_view next_line();
    // Whether the line last returned was longer than max_line_bytes.
    bool last_line_cut() const { return cut_; }
    // The size of the whole source in bytes (a file's size when it was opened), and how
    // many of them the lines returned so far have used: for progress and for reserving
    // room for what the file can hold.
    std::uint64_t total_bytes() const { return total_bytes_; }
    std::uint64_t bytes_done() const { return piece_start_ + pos_; }

    // The unread bytes of the piece in memory, for a reader that takes whole lines
    // straight from them: it passes over the lines it took with skip(), each with its end.
    // Empty when the piece is used up; eof() then reads the next.
    std::string_view unread_piece() const
    {
        return pos_ < end_ ? std::string_view(data_ + pos_, end_ - pos_) : std::string_view();
    }
    // Passes over count bytes of unread_piece(), which end with a line's end.
    void skip(std::size_t count)
    {
        pos_ += count;
        cut_ = false;
    }

private:
    LineStream() = default;
    bool fill();  // false when the file has no more bytes
    void close_file();
    // Hands the whole state over and leaves this stream empty.
    LineStreamState taken();
};

// The message for a path that names something other than a regular file.
std::string no_regular_file_text(const std::string& path);

// Raises the error of a file that could not be opened for reading with err: a socket
// (which opens as ENXIO) is named as what it is, any other the numbered error of err.
[[noreturn]] void throw_read_open_error(const std::string& path, int err);

}  // namespace vordalix
