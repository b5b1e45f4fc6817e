// SPDX-License-Identifier: MIT
#include "import/measurement_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "import/file_number_text.h"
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
    bool cut_ = false;  // longer than a line can be kept
    std::string text;

    void check(std::string_view line, bool line_cut)
    {
        if (found || !line.starts_with(key))
            return;
        found = true;
        cut_ = line_cut;
        const std::size_t begin = key.size() + 1;
        text = std::string(line.size() > begin ? line.substr(begin) : std::string_view());
    }

    Extended value(const std::string& missing_text)
    {
        if (!found)
            throw AppError(missing_text);
        punkt_in_komma_umwandeln(text);
        if (cut_)
            throw AppError(real_conversion_error_text(text));
        return text_to_real(text);
    }

    // The value stored into a Real: one too large for it names the line.
    Real real(Extended x) const
    {
        try {
            return Real::from(x);
        } catch (const AppError& e) {
            if (std::string_view(e.what()) == message_text::overflow)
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
        return message_text::utf8_bom_note;
    if (first_line.starts_with("\xFF\xFE") || first_line.starts_with("\xFE\xFF"))
        return message_text::utf16_note;
    if (first_line.size() >= 2 && (first_line[0] == '\0') != (first_line[1] == '\0'))
        return message_text::utf16_note;
    return "";
}

// The values of a data section that comes before the header lines, kept until the
// header is known: a file that fails in its header leaves the last values in place.
std::vector<Single>& values_read()
{
    static thread_local std::vector<Single> values;
    values.clear();
    return values;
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

void read_measurement_file(EvaluationState& s, LineStream& lines, WorkProgress* progress)
{
    // One pass over the file: the first "XSCALE =" and "XOFFSET =" lines may stand
    // anywhere, the data section included; the values follow the first "DATAVAL" line.
    // The items are written in the order the user's messages name them: when both header
    // lines come before "DATAVAL" (as the acquisition software writes them) the header is
    // taken there and the values go straight into messwerte; otherwise they wait in a
    // buffer until the end of the file.
    HeaderLine xscale{"XSCALE ="};
    HeaderLine xoffset{"XOFFSET ="};
    std::vector<Single>* waiting = nullptr;
    Integer count = 0;
    bool in_data = false;
    std::optional<std::string> data_error;
    const char separator = decimal_separator();
    const WorkReporter reporter(progress, WorkStage::reading, static_cast<std::int64_t>(lines.total_bytes()));
    // Where the values go: the room of messwerte, grown when it is full.
    Single* room = s.messwerte.begin();
    Integer room_size = s.messwerte.size();
    // A missing header line in a file that is no 8-bit text says why.
    const char* note = "";
    bool first_line = true;
    const auto take_header = [&] {
        // The interval stays in extended precision; only the rate is rounded to a Real.
        const Extended interval = xscale.value(message_text::xscale_missing + std::string(note));
        s.abtast_frequenz = xscale.real(checked_div(1.0L, interval));
        // An interval so long that its rate is below the smallest Real is too large for
        // the program, not "not greater than 0".
        if (interval > 0.0L && s.abtast_frequenz.value() == 0.0L)
            throw AppError(header_overflow_text(xscale.key, xscale.text));
        s.start_zeit = xoffset.real(xoffset.value(message_text::xoffset_missing + std::string(note)));
        s.anzahl_werte = 0;
    };
    while (!lines.eof()) {
        std::string_view line = lines.next_line();
        if (first_line) {
            note = encoding_note(line);
            first_line = false;
        }
        const bool line_cut = lines.last_line_cut();
        xscale.check(line, line_cut);
        xoffset.check(line, line_cut);
        if (!in_data) {
            in_data = line == "DATAVAL";
            if (!in_data)
                continue;
            if (xscale.found && xoffset.found)
                take_header();
            else
                waiting = &values_read();
            continue;
        }
        if (data_error) {
            if (xscale.found && xoffset.found)
                break;  // nothing further can change the outcome
            continue;
        }
        // Each value is followed by one more character, dropped unseen; a line that is
        // then empty holds no value.
        if (line.size() <= 1)
            continue;
        if (!line_cut)
            line.remove_suffix(1);
        if (count == max_file_values) {
            data_error = message_text::too_many_values;
            continue;
        }
        Single sample_value = 0;
        bool parsed = false;
        try {
            parsed = !line_cut && try_file_text_to_single(line, separator, sample_value);
        } catch (const AppError& e) {
            data_error = e.what();  // a value beyond the range of a Single
            continue;
        }
        if (!parsed) {
            std::string text(line);
            punkt_in_komma_umwandeln(text);
            data_error = real_conversion_error_text(text);
            continue;
        }
        ++count;
        if (waiting != nullptr) {
            waiting->push_back(sample_value);
        } else if (count <= room_size) {
            room[count - 1] = sample_value;
        } else {
            if (count > s.messwerte.capacity()) {
                // A file longer than the room: room for the values the rest of the file is
                // likely to hold, judged by the bytes per value so far, so that growing
                // seldom moves the values.
                const std::uint64_t done = std::max<std::uint64_t>(lines.bytes_done(), 1);
                const std::uint64_t likely = static_cast<std::uint64_t>(count) * lines.total_bytes() / done;
                s.messwerte.reserve(static_cast<Integer>(
                    std::min<std::uint64_t>(likely + likely / 16, static_cast<std::uint64_t>(max_file_values))));
            }
            s.messwerte.put(count, sample_value);
            room = s.messwerte.begin();
            room_size = s.messwerte.size();
        }
        // A long file shows how far it is read; the file of a usual run never gets here.
        if (count % WorkReporter::stride == 0 && count > initial_values)
            reporter.report(static_cast<std::int64_t>(lines.bytes_done()));
    }

    if (waiting == nullptr && in_data)
        s.anzahl_werte = count;
    if (waiting != nullptr || !in_data) {
        take_header();
        if (!in_data)
            throw AppError(message_text::dataval_missing + std::string(note));
        // anzahl_werte counts only values actually stored, also when a value fails.
        for (const Single value : *waiting)
            s.messwerte.put(++s.anzahl_werte, value);
    }
    if (data_error)
        throw AppError(*data_error);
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

Integer anzahl_datenpunkte_pro_kanal_berechnen(EvaluationState& s, const Channels& k)
{
    if (k.channel1 && k.channel2) {
        const Integer channels = 2 + (k.channel3 ? 1 : 0) + (k.channel4 ? 1 : 0);
        s.anzahl_datenpunkte_pro_kanal = s.anzahl_werte / channels;
    }
    return s.anzahl_datenpunkte_pro_kanal;
}

Integer anzahl_messpunkte_pro_kanal_berechnen(EvaluationState& s)
{
    s.anzahl_messpunkte_pro_kanal = trunc_integer(s.Tmess.value() * s.abtast_frequenz.value());
    return s.anzahl_messpunkte_pro_kanal;
}

}  // namespace vordalix
