// SPDX-License-Identifier: MIT
#include "state/line_stream.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "state/app_error.h"
#include "state/quoted_input.h"

namespace vordalix {

// Cuts a file or bytes in memory into lines that end in CR or CR LF; a lone LF ends none, and a
// byte 0x1A ends the whole text. next_line searches the current piece and calls fill for another
// when it is used up, joining a line that crosses pieces in long_line_. The views it returns may
// point into the piece buffer or long_line_, so they hold only until the next call. A large file
// can be split at a line end into two streams that read independently.
static_assert(std::endian::native == std::endian::little, "the line search reads the bytes of a word from its low end");

namespace {

constexpr std::size_t file_piece_bytes = std::size_t{1} << 16;

// The first CR in [pos, end), or end. Data lines are a few characters long: eight bytes
// at a time, the first CR found by a bit trick instead of a branch per byte.
std::size_t find_cr(const char* data, std::size_t pos, std::size_t end)
{
    for (;;) {
        // Fewer than eight bytes are left, so they are tested singly; a whole word would reach
        // past end.
        if (pos + 8 > end) {
            while (pos < end && data[pos] != '\r')
                ++pos;
            return pos;
        }
        std::uint64_t word;
        std::memcpy(&word, data + pos, 8);
        const std::uint64_t x = word ^ 0x0D0D0D0D0D0D0D0DULL;  // CR bytes become 0
        // The lowest set bit marks the first zero byte (higher ones may be false).
        const std::uint64_t zero = (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
        // In "ab\rcdefg" the third byte becomes zero, its mark is bit 23, and 23 / 8 gives index
        // 2.
        if (zero != 0)
            return pos + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
        pos += 8;
    }
}

}  // namespace

std::string no_regular_file_text(const std::string& path)
{
    return message_text::no_regular_file(visible_file_name(path));
}

void throw_read_open_error(const std::string& path, int err)
{
    // ENXIO alone does not prove a socket, so the path is looked at again before the message says
    // so.
    struct stat st {};
    if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
        throw IoError(io_error_number_from_errno(ENXIO), ENXIO,
                      message_text::socket_not_readable(visible_file_name(path)), ErrorKind::file_refused);
    throw_io_error_from_errno(err);
}

LineStream LineStream::open_file(const std::string& path)
{
    if (path.empty())
        throw_io_error(2);
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw_read_open_error(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        ::close(fd);
        throw_io_error_from_errno(err);
    }
    // A folder, a device or a pipe: said as what it is.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw AppError(no_regular_file_text(path), ErrorKind::file_refused);
    }
    LineStream stream;
    stream.fd_ = fd;
    stream.piece_bytes_ = file_piece_bytes;
    stream.buffer_ = std::make_unique_for_overwrite<char[]>(file_piece_bytes);
    // The size at opening; fill does not rely on it and reads on until no more bytes come.
    stream.total_bytes_ = static_cast<std::uint64_t>(st.st_size);
    return stream;
}

// Works directly on the caller's bytes without a copy, so they must outlive the stream. The text
// is one piece that is already loaded, and source_done_ keeps fill from looking for more.
LineStream LineStream::of_bytes(std::string_view bytes)
{
    LineStream stream;
    stream.data_ = bytes.data();
    const void* ctrl_z = bytes.empty() ? nullptr : std::memchr(bytes.data(), '\x1A', bytes.size());
    stream.end_ = ctrl_z == nullptr ? bytes.size()
                                    : static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - bytes.data());
    stream.source_done_ = true;
    stream.end_mark_ = ctrl_z != nullptr;
    stream.total_bytes_ = bytes.size();
    return stream;
}

LineStream LineStream::of_bytes_in_pieces(std::string_view bytes, std::size_t piece_bytes)
{
    LineStream stream;
    stream.unread_ = bytes;
    // A piece of 0 bytes would look to fill like the end of the source.
    stream.piece_bytes_ = std::max<std::size_t>(piece_bytes, 1);
    stream.buffer_ = std::make_unique_for_overwrite<char[]>(stream.piece_bytes_);
    stream.total_bytes_ = bytes.size();
    return stream;
}

// Gives the part behind a line end near the middle to a new stream and limits this one to the part
// before it. On nullopt this stream is unchanged and still reads everything.
std::optional<LineStream> LineStream::split_off_second_half()
{
    if (fd_ < 0 || source_done_ || read_limit_ != UINT64_MAX || total_bytes_ < read_offset_
        || total_bytes_ - read_offset_ < min_split_bytes)
        return std::nullopt;
    // The first line end after the middle; a line longer than the window keeps the stream whole.
    const std::uint64_t middle = read_offset_ + (total_bytes_ - read_offset_) / 2;
    char window[4096];
    ssize_t got;
    do
        got = ::pread(fd_, window, sizeof window, static_cast<off_t>(middle));
    while (got < 0 && errno == EINTR);
    // A CR counts only together with the byte after it, so at least two bytes are needed.
    if (got <= 1)
        return std::nullopt;
    const auto bytes = static_cast<std::size_t>(got);
    const void* cr = std::memchr(window, '\r', bytes - 1);  // with the byte after it in the window
    if (cr == nullptr)
        return std::nullopt;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - window);
    // With middle 1000, a CR at window index 10 and an LF behind it, split is 1012. Leaving the LF
    // in the first part keeps the second from starting with it.
    const std::uint64_t split = middle + at + 1 + (window[at + 1] == '\n' ? 1 : 0);
    // Each stream closes its own descriptor. The duplicates share a file position, which does no
    // harm because pread is given its offset.
    const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    LineStream second;
    second.fd_ = fd;
    second.piece_bytes_ = piece_bytes_;
    second.buffer_ = std::make_unique_for_overwrite<char[]>(piece_bytes_);
    second.read_offset_ = split;
    second.total_bytes_ = total_bytes_ - split;
    // Set last, after the steps that can fail, so that no bytes are cut off without a second
    // stream to read them.
    read_limit_ = split;
    return second;
}

// The moves hand over the state record and nothing else, so every member lives in it.
static_assert(sizeof(LineStream) == sizeof(detail::LineStreamState), "a member of LineStream outside LineStreamState");

LineStream::LineStream(LineStream&& other) noexcept : LineStreamState(other.taken()) {}

LineStream& LineStream::operator=(LineStream&& other) noexcept
{
    // Without this test a move onto itself would close the file it is about to keep.
    if (this != &other) {
        close_file();
        static_cast<LineStreamState&>(*this) = other.taken();
    }
    return *this;
}

LineStream::~LineStream() { close_file(); }

void LineStream::close_file()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// Hands out the whole state and leaves an ended one behind, so a stream moved from gives no more
// lines and does not close the descriptor now owned elsewhere.
detail::LineStreamState LineStream::taken()
{
    detail::LineStreamState ended;
    ended.source_done_ = true;  // nothing left to read
    return std::exchange(static_cast<LineStreamState&>(*this), std::move(ended));
}

// Loads the next piece over the old one, so it may be called only when that is used up. True means
// at least one byte is ready; a piece holding just the LF of an earlier CR is passed over by the
// loop.
bool LineStream::fill()
{
    while (!source_done_) {
        std::size_t got = 0;
        if (fd_ >= 0) {
            // Stops at the split: with offset 1000 and limit 1012 only 12 bytes are asked for, and
            // at the limit itself none, which ends the source.
            const std::size_t want = static_cast<std::size_t>(
                std::min<std::uint64_t>(piece_bytes_, read_limit_ - read_offset_));
            const ssize_t n = want == 0 ? 0 : ::pread(fd_, buffer_.get(), want, static_cast<off_t>(read_offset_));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw_io_error_from_errno(errno);
            }
            got = static_cast<std::size_t>(n);
            read_offset_ += got;
        } else {
            got = std::min(piece_bytes_, unread_.size());
            std::memcpy(buffer_.get(), unread_.data(), got);
            unread_.remove_prefix(got);
        }
        if (got == 0) {
            source_done_ = true;
            break;
        }
        data_ = buffer_.get();
        // Must come before piece_size_ is replaced, as it adds the length of the previous piece.
        piece_start_ += piece_size_;
        piece_size_ = got;
        pos_ = 0;
        end_ = got;
        if (const void* ctrl_z = std::memchr(data_, '\x1A', got); ctrl_z != nullptr) {
            end_ = static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - data_);
            source_done_ = true;
            end_mark_ = true;
        }
        // When the end mark is the first byte, end_ is 0 and there is nothing to skip.
        if (skip_lf_ && end_ > 0) {
            skip_lf_ = false;
            if (data_[0] == '\n')
                pos_ = 1;
        }
        if (pos_ < end_)
            return true;
    }
    return false;
}

// At the end the view has no data pointer, while an empty line has one. A last line without CR is
// still returned, and a CR at the very end adds no empty line.
std::string_view LineStream::next_line()
{
    cut_ = false;
    bool partial = false;  // long_line_ holds the start of the line
    auto keep = [&](const char* from, std::size_t count) {
        // A joined line stops growing at max_line_bytes; the rest is read but dropped, and cut_
        // records it.
        const std::size_t room = max_line_bytes - long_line_.size();
        if (count > room) {
            cut_ = true;
            count = room;
        }
        long_line_.append(from, count);
    };
    for (;;) {
        if (pos_ >= end_ && !fill()) {
            if (!partial)
                return {};
            return long_line_;
        }
        const std::size_t stop = find_cr(data_, pos_, end_);
        if (stop == end_) {
            // The line goes on in the next piece.
            if (!partial) {
                long_line_.clear();
                partial = true;
            }
            keep(data_ + pos_, end_ - pos_);
            pos_ = end_;
            continue;
        }
        const std::string_view rest(data_ + pos_, stop - pos_);
        pos_ = stop + 1;  // CR
        if (pos_ < end_) {
            if (data_[pos_] == '\n')
                ++pos_;
        } else {
            // Loading the next piece here to look for the LF would overwrite the bytes that rest
            // still points to.
            skip_lf_ = true;  // decided by the first byte of the next piece
        }
        if (!partial)
            return rest;
        keep(rest.data(), rest.size());
        return long_line_;
    }
}

}  // namespace vordalix
