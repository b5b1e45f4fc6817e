// SPDX-License-Identifier: MIT
// Measurement file reader: any bytes as a measurement file. Reading must never crash or
// store beyond messwerte, and it must agree with a plain reference reader built from the
// general helpers only (LineReader for the lines, the general number text for every
// value): the same sampling rate, start time, count and values, bit for bit, or the
// same error text with the same items written up to the error. That pins the reader's
// own line search, its reading in pieces and its short cut for data values to the rules
// they stand in for.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/measurement_file.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/line_stream.h"
#include "state/number_text.h"
#include "state/text_file.h"
#include "reference_line_reader.h"

using namespace vordalix;

namespace {

// The items the reader writes, as the reference computes them.
struct Reference {
    Real abtast_frequenz;
    Real start_zeit;
    Integer anzahl_werte = 0;
    std::vector<Single> messwerte;
    std::optional<std::string> error;
};

// A file's number as the messages show it: every "." as the settings' separator.
std::string shown(std::string text)
{
    for (char& c : text)
        if (c == '.')
            c = decimal_separator();
    return text;
}

// A file's number by the general rule, or the conversion error for its text as shown.
Extended file_value(const std::string& text)
{
    Extended value = 0;
    if (!try_file_number_to_real(text, value))
        throw AppError(real_conversion_error_text(shown(text)));
    return value;
}

// What a missing header line adds when the first line shows a byte-order mark or UTF-16.
std::string encoding_note(const std::string& file)
{
    test::LineReader lines(file);
    const std::string_view first = lines.eof() ? std::string_view() : lines.next_line();
    if (first.starts_with("\xEF\xBB\xBF"))
        return message_text::utf8_bom_note();
    if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")
        || (first.size() >= 2 && (first[0] == '\0') != (first[1] == '\0')))
        return message_text::utf16_note();
    return "";
}

// The value of the first line starting with key, and its text as the messages show it.
Extended header_value(const std::string& file, std::string_view key, const std::string& missing_text, std::string& text)
{
    test::LineReader lines(file);
    while (!lines.eof()) {
        const std::string_view line = lines.next_line();
        if (line.starts_with(key)) {
            const std::size_t begin = key.size() + 1;
            const std::string value_text(line.size() > begin ? line.substr(begin) : std::string_view());
            text = shown(value_text);
            return file_value(value_text);
        }
    }
    throw AppError(missing_text);
}

// A header value stored into a Real: too large for it names the line.
Real header_real(std::string_view key, const std::string& text, Extended x)
{
    try {
        return Real::from(x);
    } catch (const AppError& e) {
        if (std::string_view(e.what()) == message_text::overflow())
            throw AppError(header_overflow_text(key, text));
        throw;
    }
}

void read_reference(const std::string& file, Reference& r)
{
    const std::string note = encoding_note(file);
    std::string text;
    const Extended interval = header_value(file, "XSCALE =", message_text::xscale_missing() + note, text);
    r.abtast_frequenz = header_real("XSCALE =", text, checked_div(1.0L, interval));
    if (interval > 0.0L && r.abtast_frequenz.value() == 0.0L)
        throw AppError(header_overflow_text("XSCALE =", text));
    const Extended offset = header_value(file, "XOFFSET =", message_text::xoffset_missing() + note, text);
    r.start_zeit = header_real("XOFFSET =", text, offset);
    r.anzahl_werte = 0;
    r.messwerte.clear();
    test::LineReader lines(file);
    for (;;) {
        if (lines.eof())
            throw AppError(message_text::dataval_missing() + note);
        if (lines.next_line() == "DATAVAL")
            break;
    }
    while (!lines.eof()) {
        std::string line = lines.read_line();
        if (line.empty())
            continue;
        line.pop_back();
        if (line.empty())
            continue;
        if (r.anzahl_werte == max_file_values)
            throw AppError(message_text::too_many_values());
        const Single value = store_single(file_value(line));
        ++r.anzahl_werte;
        r.messwerte.push_back(value);
    }
}

// The text after the key (and the one character after it) of the first line before the
// first "DATAVAL" that starts with key.
std::optional<std::string> reference_header_text(const std::string& file, std::string_view key)
{
    test::LineReader lines(file);
    while (!lines.eof()) {
        const std::string_view line = lines.next_line();
        if (line == "DATAVAL")
            return std::nullopt;
        if (line.starts_with(key)) {
            const std::size_t begin = key.size() + 1;
            return std::string(line.size() > begin ? line.substr(begin) : std::string_view());
        }
    }
    return std::nullopt;
}

bool same_bits(Single a, Single b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void check(const std::string& file, EvaluationState& s, std::size_t piece)
{
    // Values an earlier file left beyond the new count must not matter; the header
    // items start from zero on both sides, since a failed search leaves them.
    s.abtast_frequenz = Real();
    s.start_zeit = Real();
    s.anzahl_werte = -1;
    std::optional<std::string> error;
    try {
        // Read in one piece, or in small pieces as a file is read, so that lines and
        // line ends straddling two pieces are covered.
        if (piece == 0) {
            read_measurement_bytes(s, file);
        } else {
            LineStream lines = LineStream::of_bytes_in_pieces(file, piece);
            read_measurement_file(s, lines);
        }
    } catch (const AppError& e) {
        error = e.what();
    }

    static Reference r;
    r.abtast_frequenz = Real();
    r.start_zeit = Real();
    r.anzahl_werte = -1;
    try {
        read_reference(file, r);
    } catch (const AppError& e) {
        r.error = e.what();
    }

    if (error != r.error)
        std::abort();
    if (!(s.abtast_frequenz == r.abtast_frequenz) || !(s.start_zeit == r.start_zeit))
        std::abort();
    if (s.anzahl_werte != r.anzahl_werte || s.anzahl_werte > max_file_values)
        std::abort();
    for (Integer k = 1; k <= s.anzahl_werte; ++k)
        if (!same_bits(s.messwerte[k], r.messwerte[static_cast<std::size_t>(k - 1)]))
            std::abort();
    r.error.reset();

    // A header line of the reader's other callers is found as the plain reader finds it.
    LineStream header = piece == 0 ? LineStream::of_bytes(file) : LineStream::of_bytes_in_pieces(file, piece);
    if (header_line_text(header, "CHANNELS =") != reference_header_text(file, "CHANNELS ="))
        std::abort();

    // The per-channel counts must stay within the file for every choice of channels.
    if (!error) {
        for (int channels = 0; channels < 4; ++channels) {
            const Channels k{true, true, (channels & 1) != 0, (channels & 2) != 0};
            const Integer per_channel = anzahl_datenpunkte_pro_kanal_berechnen(s, k);
            if (per_channel < 0 || per_channel * 2 > s.anzahl_werte)
                std::abort();
        }
        s.Tmess = Real::from(0.5L);
        try {
            anzahl_messpunkte_pro_kanal_berechnen(s);
        } catch (const AppError&) {
            // A rate beyond the Integer range is refused with an error, never wrapped.
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<EvaluationState> s = make_evaluation_state();
    const std::string file(reinterpret_cast<const char*>(data), size);
    // The input's length chooses the separator and whether the bytes come in one piece
    // or in small ones, so that each run reads once and every combination is covered.
    set_decimal_separator(size % 2 == 0 ? ',' : '.');
    check(file, *s, (size / 2) % 2 == 0 ? 0 : 1 + size % 17);
    return 0;
}
