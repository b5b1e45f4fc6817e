// SPDX-License-Identifier: MIT
#include "import/measurement_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <exception>
#include <stop_token>
#include <system_error>
#include <thread>
#include <optional>
#include <vector>

#include "import/file_number_text.h"
#include "import/value_line.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/number_text.h"
#include "state/line_stream.h"
#include "state/quoted_input.h"
#include "state/result_names.h"

namespace vordalix {

namespace {

// The text after the key of the first line that starts with it; the one character
// right after the key (normally a blank) is skipped unseen.
struct HeaderLine {
    explicit HeaderLine(std::string_view k) : key(k) {}

    std::string_view key;
    bool found = false;
    bool cut = false;  // longer than a line can be kept
    std::string text;

    void check(std::string_view line, bool line_cut)
    {
        if (found || !line.starts_with(key))
            return;
        found = true;
        cut = line_cut;
        const std::size_t begin = key.size() + 1;
        text = std::string(line.size() > begin ? line.substr(begin) : std::string_view());
    }

    Extended value(const std::string& missing_text)
    {
        if (!found)
            throw AppError(missing_text);
        Extended x = 0;
        const bool read = !cut && try_file_number_to_real(text, x);
        punkt_in_komma_umwandeln(text);  // as the messages show it
        if (!read)
            throw AppError(real_conversion_error_text(text), ErrorKind::conversion);
        return x;
    }

    // The value stored into a Real: one too large for it names the line.
    Real real(Extended x) const
    {
        try {
            return Real::from(x);
        } catch (const AppError& e) {
            if (e.kind() == ErrorKind::overflow)
                throw AppError(header_overflow_text(key, text));
            throw;
        }
    }
};

// How the start of a file tells that it is no 8-bit text: a byte-order mark, or the zero
// bytes of UTF-16 between the characters of the first line.
const char* encoding_note(std::string_view first_line)
{
    if (first_line.starts_with("\xEF\xBB\xBF"))
        return message_text::utf8_bom_note();
    if (first_line.starts_with("\xFF\xFE") || first_line.starts_with("\xFE\xFF"))
        return message_text::utf16_note();
    if (first_line.size() >= 2 && (first_line[0] == '\0') != (first_line[1] == '\0'))
        return message_text::utf16_note();
    return "";
}

// The two header lines, looked for on every line until both are found.
struct HeaderLines {
    HeaderLine xscale{"XSCALE ="};
    HeaderLine xoffset{"XOFFSET ="};
    // A missing header line in a file that is no 8-bit text says why.
    const char* note = "";

    bool complete() const { return xscale.found && xoffset.found; }
    void check(std::string_view line, bool line_cut)
    {
        xscale.check(line, line_cut);
        xoffset.check(line, line_cut);
    }
};

// The lines up to the first "DATAVAL", each checked for the header lines; false when the
// file has no such line.
bool read_to_data_section(LineStream& lines, HeaderLines& headers)
{
    bool first_line = true;
    while (!lines.eof()) {
        const std::string_view line = lines.next_line();
        if (first_line) {
            headers.note = encoding_note(line);
            first_line = false;
        }
        headers.check(line, lines.last_line_cut());
        if (line == "DATAVAL")
            return true;
    }
    return false;
}

// sampling rate and start time from the header lines; anzahl_werte := 0.
void take_header(EvaluationState& s, HeaderLines& headers)
{
    HeaderLine& xscale = headers.xscale;
    HeaderLine& xoffset = headers.xoffset;
    // The interval stays in extended precision; only the rate is rounded to a Real.
    const Extended interval = xscale.value(message_text::xscale_missing() + std::string(headers.note));
    s.abtast_frequenz = xscale.real(checked_div(1.0L, interval));
    // An interval so long that its rate is below the smallest Real is too large for
    // the program, not "not greater than 0".
    if (interval > 0.0L && s.abtast_frequenz.value() == 0.0L)
        throw AppError(header_overflow_text(xscale.key, xscale.text));
    s.start_zeit = xoffset.real(xoffset.value(message_text::xoffset_missing() + std::string(headers.note)));
    s.anzahl_werte = 0;
}

// The value lines of a data section, stored one after another into an array from its
// first entry on, up to the first line that fails.
class ValueLines {
public:
    // stop, when given, ends the reading early once it is requested.
    ValueLines(GrowingArray<Single>& into, LineStream& lines, const WorkReporter& reporter,
               const std::stop_token* stop = nullptr)
        : into_(into), lines_(lines), reporter_(reporter), stop_(stop), room_(into.begin()), room_size_(into.size())
    {}

    Integer count() const { return count_; }
    // The message of the first line that failed.
    const std::optional<std::string>& error() const { return error_; }

    // Reads the lines to the end of the stream. The header lines still missing are looked
    // for on every line; after an error the reading goes on only while one is missing.
    void read(HeaderLines& headers)
    {
        try {
            read_lines(headers);
        } catch (...) {
            add_beyond_room();  // the values read before a failure of the file are kept
            throw;
        }
        add_beyond_room();
    }

private:
    void read_lines(HeaderLines& headers)
    {
        for (;;) {
            if (!error_)
                read_plain_lines();
            if (lines_.eof() || (stop_ != nullptr && stop_->stop_requested()))
                return;
            const std::string_view line = lines_.next_line();
            const bool line_cut = lines_.last_line_cut();
            headers.check(line, line_cut);
            if (error_) {
                if (headers.complete())
                    return;  // nothing further can change the outcome
                continue;
            }
            read_line(line, line_cut);
        }
    }

    // The plain value lines at the start of the piece in memory, as many as follow one
    // another; none of them can be a header line. Each line ends at the next CR of a
    // window of line_end_window bytes; every line read may reach plain_value_line_reach
    // bytes beyond its start.
    [[gnu::noinline]] void read_plain_lines()
    {
#if defined(VORDALIX_FOUR_LINES)
        if (window_at_once()) {
            read_plain_lines_window_at_once();
            return;
        }
        if (four_lines_at_once()) {
            read_plain_lines_four_at_once();
            return;
        }
#endif
        plain_lines<false, false>();
    }

#if defined(VORDALIX_FOUR_LINES)
    // The same loop built for a processor that reads four lines at once, and for one that
    // reads the lines of a window at once.
    [[gnu::noinline, gnu::target("avx2,bmi,bmi2,popcnt")]] void read_plain_lines_four_at_once()
    {
        plain_lines<true, false>();
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"  // as in read_window_plain_values
#endif
    [[gnu::noinline, gnu::target("avx2,bmi,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2")]] void
    read_plain_lines_window_at_once()
    {
        plain_lines<true, true>();
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

    // The loop of read_plain_lines; four: four lines at once where they are plain;
    // whole_window: the lines of a window at once before that.
    template <bool four, bool whole_window>
    [[gnu::always_inline]] void plain_lines()
    {
        const std::string_view piece = lines_.unread_piece();
        if (piece.size() < line_end_window + plain_value_line_reach)
            return;
        const char* const last_window = piece.data() + (piece.size() - (line_end_window + plain_value_line_reach));
#if defined(VORDALIX_FOUR_LINES)
        // The last start of a window that the window route may read whole.
        const char* const window_limit = piece.size() < window_reach ? nullptr
                                                                     : piece.data() + (piece.size() - window_reach);
        LineEndsAhead ahead(piece.data(), piece.size());  // the window route's line ends
#endif
        const char* p = piece.data();
        const char* window = p;
        std::uint64_t ends = 0;  // the CRs of the window from p on
        for (;;) {
            // Straight into the room or the block beyond it, up to the value that needs
            // more care: the one that fills the room or the block, or reports progress.
            constexpr auto stride = static_cast<Integer>(WorkReporter::stride);
            const Integer next_report = (count_ / stride + 1) * stride;
            Integer straight = std::min(max_file_values, next_report - 1) - count_;
            const bool in_room = count_ < room_size_;
            Single* into = nullptr;
            if (in_room) {
                into = room_ + count_;
                straight = std::min(straight, room_size_ - count_);
            } else {
                into = beyond_room_.data() + beyond_room_count_;
                straight = std::min(straight, static_cast<Integer>(beyond_room_.size() - 1 - beyond_room_count_));
            }
            // A line beyond the most values a file holds is left to the general route,
            // which refuses it.
            const Integer room_in_file = max_file_values - count_;
            straight = std::min(straight, room_in_file);
            // The next line read whole into target; false, with nothing read, when it
            // is not plain or not wholly within the piece.
            const auto next_plain = [&](Single& target) {
                if (ends == 0) {
                    if (p > last_window)
                        return false;
                    window = p;
                    ends = line_ends(window);
                    if (ends == 0)
                        return false;  // a line too long to be plain
                }
                const char* const cr = window + std::countr_zero(ends);
                if (!read_plain_value(p, cr, target))
                    return false;
                ends &= ends - 1;
                p = after_line_end(cr);
                return true;
            };
            Integer taken = 0;
            for (;;) {
#if defined(VORDALIX_FOUR_LINES)
                if (whole_window && straight - taken >= 8 && p <= window_limit) {
                    const LineEndBits bits = ahead.at(p);
                    const WindowLines got = read_window_plain_values_ending(p, bits.crs, bits.lfs, 8, into + taken);
                    if (got.lines != 0) {
                        p += got.bytes;
                        taken += static_cast<Integer>(got.lines);
                        ends = 0;  // the window of the other routes starts afresh
                        continue;
                    }
                }
                // Four lines at once where the window holds them and the processor can.
                if (four && p <= last_window && std::popcount(ends) < 4) {
                    window = p;
                    ends = line_ends(window);
                }
                if (four && straight - taken >= 4 && std::popcount(ends) >= 4) {
                    const char* starts[4];
                    const char* crs[4];
                    std::uint64_t rest = ends;
                    const char* next = p;
                    for (int i = 0; i < 4; ++i) {
                        starts[i] = next;
                        crs[i] = window + std::countr_zero(rest);
                        rest &= rest - 1;
                        next = after_line_end(crs[i]);
                    }
                    if (read_four_plain_values(starts, crs, into + taken)) {
                        ends = rest;
                        p = next;
                        taken += 4;
                        continue;
                    }
                }
#endif
                // Two lines at once where the window holds both; else one.
                if ((ends & (ends - 1)) == 0 && p <= last_window) {
                    window = p;
                    ends = line_ends(window);
                }
                const std::uint64_t after_first = ends & (ends - 1);
                if (after_first != 0 && straight - taken >= 2) {
                    const char* const cr1 = window + std::countr_zero(ends);
                    const char* const cr2 = window + std::countr_zero(after_first);
                    if (read_two_plain_values(p, cr1, after_line_end(cr1), cr2, into + taken)) {
                        ends = after_first & (after_first - 1);
                        p = after_line_end(cr2);
                        taken += 2;
                        continue;
                    }
                }
                if (taken == straight || !next_plain(into[taken]))
                    break;
                ++taken;
            }
            Single value = 0;
            const bool careful_value = taken == straight && taken < room_in_file && next_plain(value);
            count_ += taken;
            if (!in_room)
                beyond_room_count_ += static_cast<std::size_t>(taken);
            lines_.skip(static_cast<std::size_t>(p - lines_.unread_piece().data()));
            if (!careful_value)
                return;
            store(value);
        }
    }

    // Any line: each value is followed by one more character, dropped unseen; a line
    // that is then empty holds no value.
    void read_line(std::string_view line, bool line_cut)
    {
        if (line.size() <= 1)
            return;
        if (!line_cut)
            line.remove_suffix(1);
        if (count_ == max_file_values) {
            error_ = message_text::too_many_values();
            return;
        }
        Single value = 0;
        bool read = false;
        try {
            read = !line_cut && try_file_text_to_single(line, value);
        } catch (const AppError& e) {
            error_ = e.what();  // a value beyond the range of a Single
            return;
        }
        if (!read) {
            std::string text(line);
            punkt_in_komma_umwandeln(text);
            error_ = real_conversion_error_text(text);
            return;
        }
        store(value);
    }

    void store(Single value)
    {
        ++count_;
        if (count_ <= room_size_) {
            room_[count_ - 1] = value;
        } else {
            // Beyond the room the values are added a block at a time.
            beyond_room_[beyond_room_count_++] = value;
            if (beyond_room_count_ == beyond_room_.size())
                add_beyond_room();
        }
        // A long file shows how far it is read; the file of a usual run never gets here.
        if (count_ % WorkReporter::stride == 0 && count_ > initial_values) {
            add_beyond_room();
            reporter_.report(static_cast<std::int64_t>(lines_.bytes_done()));
        }
    }

    void add_beyond_room()
    {
        if (beyond_room_count_ == 0)
            return;
        if (count_ > into_.capacity()) {
            // A file longer than the room: room for the values the rest of the file is
            // likely to hold, judged by the bytes per value so far, so that growing
            // seldom moves the values.
            const std::uint64_t done = std::max<std::uint64_t>(lines_.bytes_done(), 1);
            const std::uint64_t likely = static_cast<std::uint64_t>(count_) * lines_.total_bytes() / done;
            into_.reserve(static_cast<Integer>(std::min<std::uint64_t>(
                std::max<std::uint64_t>(likely + likely / 16, static_cast<std::uint64_t>(count_)),
                static_cast<std::uint64_t>(max_file_values))));
        }
        into_.append(beyond_room_.data(), static_cast<Integer>(beyond_room_count_));
        beyond_room_count_ = 0;
        room_ = into_.begin();
        room_size_ = into_.size();
    }

    GrowingArray<Single>& into_;
    LineStream& lines_;
    const WorkReporter& reporter_;
    const std::stop_token* stop_;
    // Where the values go: the room of the array, grown when it is full.
    Single* room_;
    Integer room_size_;
    Integer count_ = 0;
    std::optional<std::string> error_;
    std::array<Single, 4096> beyond_room_;
    std::size_t beyond_room_count_ = 0;
};

// The value lines of the second half of a long file, read on a thread of their own.
struct SecondHalf {
    GrowingArray<Single> values{0};
    Integer count = 0;
    std::optional<std::string> error;
    std::exception_ptr failure;  // the file could not be read

    void read(LineStream& lines, HeaderLines headers, const std::stop_token& stop)
    {
        try {
            const WorkReporter silent(nullptr, WorkStage::reading, 0);
            ValueLines second(values, lines, silent, &stop);
            second.read(headers);
            count = second.count();
            error = second.error();
        } catch (...) {
            failure = std::current_exception();
        }
    }
};

// Values first + 1 .. first + n of messwerte := the first n of values, which is left
// empty, its memory given back as the values move.
void store_values(EvaluationState& s, Integer first, GrowingArray<Single>& values, Integer n)
{
    const Integer in_room = std::clamp(s.messwerte.size() - first, 0, n);
    std::copy(values.begin(), values.begin() + in_room, s.messwerte.begin() + first);
    if (in_room == 0) {
        s.messwerte.append_taking(values, n);
        return;
    }
    s.messwerte.append(values.begin() + in_room, n - in_room);
    values = GrowingArray<Single>(0);
}

// The data section of a long file in two halves at once, with the outcome of reading it
// line by line: the values in file order, and the first error in file order with the
// values before it. The header has been taken.
void read_values_in_halves(EvaluationState& s, LineStream& lines, LineStream& rest, HeaderLines& headers,
                           WorkProgress* progress)
{
    SecondHalf second;
    std::jthread worker;
    try {
        worker = std::jthread(
            [&second, &rest, found = headers](std::stop_token stop) { second.read(rest, found, stop); });
    } catch (const std::system_error&) {
        // No thread to be had: the second half is read after the first.
    }
    // The first half shows the progress of both, which go on side by side.
    const WorkReporter reporter(progress, WorkStage::reading,
                                static_cast<std::int64_t>(lines.total_bytes() - rest.total_bytes()));
    ValueLines first(s.messwerte, lines, reporter);
    first.read(headers);  // a failure stops and joins the worker on its way out
    s.anzahl_werte = first.count();
    if (first.error())
        throw AppError(*first.error());
    if (lines.ended_at_end_mark())
        return;  // the file ends in the first half
    if (worker.joinable())
        worker.join();
    else
        second.read(rest, headers, std::stop_token());
    if (second.failure)
        std::rethrow_exception(second.failure);
    // Read line by line, the first value line beyond the most values a file may hold
    // fails; a failing line of the second half is such a line too.
    const Integer room_left = max_file_values - first.count();
    const Integer taken = std::min(second.count, room_left);
    store_values(s, first.count(), second.values, taken);
    s.anzahl_werte = first.count() + taken;
    if (second.count > room_left || (second.count == room_left && second.error))
        throw AppError(message_text::too_many_values());
    if (second.error)
        throw AppError(*second.error);
}

}  // namespace

std::string header_overflow_text(std::string_view key, const std::string& value)
{
    return message_text::header_out_of_range(std::string(key), quoted_input(value));
}

std::string explained_too_few_values(const std::string& shown, Integer values, Integer channels)
{
    return message_text::too_few_values(shown, values, channels);
}

std::optional<std::string> header_line_text(LineStream& lines, std::string_view key)
{
    HeaderLine header(key);
    while (!lines.eof() && !header.found) {
        const std::string_view line = lines.next_line();
        if (line == "DATAVAL")
            break;
        header.check(line, lines.last_line_cut());
    }
    if (!header.found)
        return std::nullopt;
    return header.text;
}

void read_measurement_file(EvaluationState& s, LineStream& lines, WorkProgress* progress)
{
    // One pass over the file: the first "XSCALE =" and "XOFFSET =" lines may stand
    // anywhere, the data section included; the values follow the first "DATAVAL" line.
    // The items are written in the order the user's messages name them: when both header
    // lines come before "DATAVAL" (as the acquisition software writes them) the header is
    // taken there and the values go straight into messwerte; otherwise they wait until
    // the end of the file.
    HeaderLines headers;
    if (!read_to_data_section(lines, headers)) {
        take_header(s, headers);
        throw AppError(message_text::dataval_missing() + std::string(headers.note));
    }
    if (headers.complete()) {
        take_header(s, headers);
        // A long file is read in two halves at once, when the machine can.
        if (std::thread::hardware_concurrency() >= 2) {
            if (std::optional<LineStream> rest = lines.split_off_second_half()) {
                read_values_in_halves(s, lines, *rest, headers, progress);
                return;
            }
        }
        const WorkReporter reporter(progress, WorkStage::reading, static_cast<std::int64_t>(lines.total_bytes()));
        ValueLines values(s.messwerte, lines, reporter);
        values.read(headers);
        s.anzahl_werte = values.count();
        if (values.error())
            throw AppError(*values.error());
        return;
    }
    const WorkReporter reporter(progress, WorkStage::reading, static_cast<std::int64_t>(lines.total_bytes()));
    GrowingArray<Single> waiting(0);
    ValueLines values(waiting, lines, reporter);
    values.read(headers);
    take_header(s, headers);
    // anzahl_werte counts only values actually stored, also when a value fails.
    for (Integer k = 1; k <= values.count(); ++k)
        s.messwerte.put(++s.anzahl_werte, waiting[k]);
    if (values.error())
        throw AppError(*values.error());
}
void read_measurement_bytes(EvaluationState& s, std::string_view file)
{
    LineStream lines = LineStream::of_bytes(file);
    read_measurement_file(s, lines);
}

void take_measurement_file_name(EvaluationState& s, const std::string& file_name)
{
    s.datei_stamm = make_file_stem(file_name);
    s.messdatei = file_name;
}

void datei_einlesen(EvaluationState& s, const std::string& file_name, WorkProgress* progress)
{
    take_measurement_file_name(s, file_name);
    LineStream lines = LineStream::open_file(file_name);
    read_measurement_file(s, lines, progress);
}

Integer channel_block_count(const Channels& k) { return 2 + (k.channel3 ? 1 : 0) + (k.channel4 ? 1 : 0); }

Integer anzahl_datenpunkte_pro_kanal_berechnen(EvaluationState& s, const Channels& k)
{
    if (k.channel1 && k.channel2)
        s.anzahl_datenpunkte_pro_kanal = s.anzahl_werte / channel_block_count(k);
    return s.anzahl_datenpunkte_pro_kanal;
}

Integer anzahl_messpunkte_pro_kanal_berechnen(EvaluationState& s)
{
    s.anzahl_messpunkte_pro_kanal = trunc_integer(s.Tmess.value() * s.abtast_frequenz.value());
    return s.anzahl_messpunkte_pro_kanal;
}

}  // namespace vordalix
