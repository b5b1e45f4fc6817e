// SPDX-License-Identifier: MIT
#include "run/run_record.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "run/message_texts.h"
#include "state/json_text.h"
#include "state/number_text.h"
#include "state/program_identity.h"

namespace vordalix {

namespace {

// A whole number of a record's text: an optional "-" and decimal digits, nothing more.
template <class T>
bool whole_number(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    // Both tests are needed: "1.5" converts without an error but stops at the point, and a number
    // too large for T gives an error although all its digits were read. A leading blank or "+"
    // fails as well.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// The value goes in as it stands: callers quote strings with json_string first and pass numbers,
// booleans and lists bare. The key is quoted here.
std::string line(int depth, const std::string& key, const std::string& value)
{
    return std::string(static_cast<std::size_t>(2 * depth), ' ') + json_string(key) + ": " + value;
}

// Reads the fields of a record, each refusal naming its field as the record spells it.
class RecordReader {
public:
    // Keeps references only, so the parsed document and the record's name must outlive the reader;
    // in read_record both do.
    RecordReader(const JsonValue& root, const std::string& name) : root_(root), name_(name) {}

    // Looks up key in the object given, while path serves the refusal alone: "sha256" inside input
    // is reported as "input.sha256". A missing field and one of another type are refused alike.
    // The result refers into the parsed document and is no copy.
    const JsonValue& field(const JsonValue& in, const std::string& key, JsonValue::Type type,
                           const std::string& path) const
    {
        const JsonValue* value = in.member(key);
        if (value == nullptr || value->type != type)
            refuse(path);
        return *value;
    }
    std::string text(const JsonValue& in, const std::string& key, const std::string& path) const
    {
        return field(in, key, JsonValue::Type::string, path).text;
    }
    // Converts the number's own characters, so a 64-bit size or time passes through no
    // floating-point type and loses no digit. "8.0" and "1e3" are refused, as is a value below
    // least.
    template <class T>
    T number(const JsonValue& in, const std::string& key, const std::string& path, T least) const
    {
        T value{};
        if (!whole_number(field(in, key, JsonValue::Type::number, path).text, value) || value < least)
            refuse(path);
        return value;
    }
    // 64 lower-case hexadecimal digits.
    std::string digest(const JsonValue& in, const std::string& key, const std::string& path) const
    {
        std::string value = text(in, key, path);
        if (value.size() != 64 || value.find_first_not_of("0123456789abcdef") != std::string::npos)
            refuse(path);
        return value;
    }
    // Being noreturn, it lets field() dereference its pointer right after the check, with no
    // branch for the null case.
    [[noreturn]] void refuse(const std::string& path) const
    {
        throw AppError(message_text::record_bad_field(name_, path), ErrorKind::file_refused);
    }
    const JsonValue& root() const { return root_; }

private:
    const JsonValue& root_;
    const std::string& name_;
};

}  // namespace

// Leaves input_bytes, input_size, input_sha256, the options apart from the figure language, and
// the outputs at their defaults; a caller sets them before record_json writes the record.
RunRecord make_run_record(const std::string& program, std::int64_t time, const RunInputs& inputs,
                          const EvaluationState& s, const ParameterForm& form, const RunOutcome& outcome)
{
    RunRecord r;
    r.program = program;
    r.version = program_version();
    r.time = time;
    r.input_name = inputs.file_name;
    // Turns the four flags into rising channel numbers: boxes 1 and 3 ticked give {1, 3}, none
    // ticked an empty list.
    for (const auto& [ticked, number] :
         {std::pair{inputs.channels.channel1, 1}, std::pair{inputs.channels.channel2, 2},
          std::pair{inputs.channels.channel3, 3}, std::pair{inputs.channels.channel4, 4}})
        if (ticked)
            r.channels.push_back(number);
    for (const ParameterValue& v : parameter_file_values(s, form))
        r.parameters.emplace_back(v.key, v.value);
    // Language and separator are asked for at this moment and not taken from the outcome, so the
    // record has to be made while the run's settings are still in force.
    r.language = messages_language_code();
    // Only a starting value: a caller whose figures use another language has to overwrite it.
    r.figure_language = r.language;
    r.decimal_separator = decimal_separator();
    // A count the outcome does not have is recorded as 0, which read_record accepts.
    r.points_per_channel = outcome.counts.points_per_channel.value_or(0);
    r.evaluated_pairs = outcome.counts.evaluated_points.value_or(0);
    r.uncounted = outcome.uncounted_pairs;
    return r;
}

std::int64_t record_time_now()
{
    // An empty, negative or otherwise malformed value is no error: the clock is used as if the
    // variable were not set.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr) {
        std::int64_t seconds = 0;
        if (whole_number(std::string_view(epoch), seconds) && seconds >= 0)
            return seconds;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::string utc_time_text(std::int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm parts{};
    char text[32] = "";
    // gmtime_r fails for a year its fields cannot hold, and strftime returns 0 when the text does
    // not fit; both give the epoch's text, so the caller gets a well-formed time in every case.
    // 86400 gives "1970-01-02T00:00:00Z".
    if (::gmtime_r(&t, &parts) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts) == 0)
        return "1970-01-01T00:00:00Z";
    return text;
}

std::string record_json(const RunRecord& r)
{
    std::string j = "{\n";
    // JSON allows no comma after an object's last member, so whoever adds a field at the end of an
    // object must move the last flag to it.
    const auto add = [&j](int depth, const std::string& key, const std::string& value, bool last = false) {
        j += line(depth, key, value) + (last ? "\n" : ",\n");
    };
    add(1, "format", json_string(record_format));
    add(1, "program", json_string(r.program));
    add(1, "version", json_string(r.version));
    add(1, "time", json_string(utc_time_text(r.time)));
    // The number is what read_record takes the time from; the text before it is for people and is
    // not read back.
    add(1, "time_epoch", std::to_string(r.time));
    j += "  \"input\": {\n";
    add(2, "name", json_string(r.input_name));
    add(2, "bytes", json_string(r.input_bytes));
    add(2, "size", std::to_string(r.input_size));
    add(2, "sha256", json_string(r.input_sha256), true);
    j += "  },\n";
    std::string channels = "[";
    for (std::size_t k = 0; k < r.channels.size(); ++k)
        channels += (k > 0 ? ", " : "") + std::to_string(r.channels[k]);
    add(1, "channels", channels + "]");
    j += "  \"parameters\": {\n";
    // The values are written as JSON strings even where they look like numbers, so each keeps its
    // exact spelling; read_record expects strings here.
    for (std::size_t k = 0; k < r.parameters.size(); ++k)
        add(2, r.parameters[k].first, json_string(r.parameters[k].second), k + 1 == r.parameters.size());
    j += "  },\n";
    add(1, "language", json_string(r.language));
    add(1, "decimal_separator", json_string(std::string(1, r.decimal_separator)));
    j += "  \"options\": {\n";
    add(2, "normalised", r.normalised ? "true" : "false");
    add(2, "grey_levels", std::to_string(r.grey_levels));
    add(2, "labels", json_string(r.labels));
    add(2, "figure_language", json_string(r.figure_language), true);
    j += "  },\n";
    j += "  \"outputs\": [";
    // Each entry writes the separator in front of itself, so nothing has to be removed after the
    // last one.
    for (std::size_t k = 0; k < r.outputs.size(); ++k) {
        const RecordedOutput& o = r.outputs[k];
        j += k > 0 ? ",\n" : "\n";
        j += "    {" + json_string("kind") + ": " + json_string(o.kind) + ", " + json_string("name") + ": "
             + json_string(o.name) + ", " + json_string("sha256") + ": " + json_string(o.sha256) + "}";
    }
    // Without outputs the bracket closes on the line it was opened on, giving "outputs": [].
    j += r.outputs.empty() ? "],\n" : "\n  ],\n";
    j += "  \"counts\": {\n";
    add(2, "points_per_channel", std::to_string(r.points_per_channel));
    add(2, "evaluated_pairs", std::to_string(r.evaluated_pairs));
    add(2, "uncounted", std::to_string(r.uncounted), true);
    j += "  }\n}\n";
    return j;
}

RunRecord read_record(std::string_view text, const std::string& record_name)
{
    std::size_t error_at = 0;
    const std::optional<JsonValue> root = read_json(text, error_at);
    if (!root)
        throw AppError(message_text::record_no_json(record_name, error_at), ErrorKind::file_refused);
    // The format is checked before any other field, so a document of another kind is refused as
    // such and not for the first field it happens to lack.
    const JsonValue* format = root->member("format");
    if (format == nullptr || format->type != JsonValue::Type::string || format->text != record_format)
        throw AppError(message_text::record_wrong_format(record_name), ErrorKind::file_refused);
    const RecordReader f(*root, record_name);
    const JsonValue& top = f.root();
    RunRecord r;
    r.program = f.text(top, "program", "program");
    r.version = f.text(top, "version", "version");
    // The limits passed to number() are part of the format: times, sizes and counts start at 0,
    // grey levels at 1.
    r.time = f.number<std::int64_t>(top, "time_epoch", "time_epoch", 0);
    const JsonValue& input = f.field(top, "input", JsonValue::Type::object, "input");
    r.input_name = f.text(input, "name", "input.name");
    r.input_bytes = f.text(input, "bytes", "input.bytes");
    r.input_size = f.number<std::uint64_t>(input, "size", "input.size", 0);
    r.input_sha256 = f.digest(input, "sha256", "input.sha256");
    // One entry that is no whole number from 1 to 4 refuses the whole list; an empty list passes.
    for (const JsonValue& c : f.field(top, "channels", JsonValue::Type::array, "channels").items) {
        int number = 0;
        if (c.type != JsonValue::Type::number || !whole_number(c.text, number) || number < 1 || number > 4)
            f.refuse("channels");
        r.channels.push_back(number);
    }
    // Every parameter of the file, each once, in the file's order; no other key.
    const JsonValue& parameters = f.field(top, "parameters", JsonValue::Type::object, "parameters");
    for (const ParameterPair& pair : parameter_pairs()) {
        const std::string path = std::string("parameters.") + pair.key;
        // The cast to unsigned char in the loop below keeps UTF-8 text readable: where char is
        // signed, the bytes from 0x80 up would be negative and count as control characters.
        std::string value = f.text(parameters, pair.key, path);
        // A value is one line of the parameter file: a control character would make more.
        for (const char c : value)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                f.refuse(path);
        r.parameters.emplace_back(pair.key, std::move(value));
    }
    // Each known key was found above, so a differing number of members means an entry that is not
    // a parameter. The other objects are not counted: additional keys there are ignored.
    if (parameters.members.size() != parameter_pairs().size())
        f.refuse("parameters");
    r.language = f.text(top, "language", "language");
    const std::string separator = f.text(top, "decimal_separator", "decimal_separator");
    // Accepts one visible ASCII character, "!" to "~"; a blank, a control character or a
    // multi-byte character is refused.
    if (separator.size() != 1 || separator[0] <= ' ' || separator[0] > '~')
        f.refuse("decimal_separator");
    r.decimal_separator = separator[0];
    const JsonValue& options = f.field(top, "options", JsonValue::Type::object, "options");
    r.normalised = f.field(options, "normalised", JsonValue::Type::boolean, "options.normalised").boolean;
    r.grey_levels = f.number<Integer>(options, "grey_levels", "options.grey_levels", 1);
    // Only the type is checked here, so code that uses the labels has to judge the text itself;
    // the figure language, by contrast, is limited to its two codes.
    r.labels = f.text(options, "labels", "options.labels");
    r.figure_language = f.text(options, "figure_language", "options.figure_language");
    if (r.figure_language != "de" && r.figure_language != "en")
        f.refuse("options.figure_language");
    for (const JsonValue& o : f.field(top, "outputs", JsonValue::Type::array, "outputs").items) {
        if (o.type != JsonValue::Type::object)
            f.refuse("outputs");
        // The braces evaluate from left to right, so the first bad field of an entry is the one
        // reported. The path carries no index: it is the same for every output.
        r.outputs.push_back({f.text(o, "kind", "outputs.kind"), f.text(o, "name", "outputs.name"),
                             f.digest(o, "sha256", "outputs.sha256")});
    }
    const JsonValue& counts = f.field(top, "counts", JsonValue::Type::object, "counts");
    r.points_per_channel = f.number<Integer>(counts, "points_per_channel", "counts.points_per_channel", 0);
    r.evaluated_pairs = f.number<Integer>(counts, "evaluated_pairs", "counts.evaluated_pairs", 0);
    r.uncounted = f.number<Integer>(counts, "uncounted", "counts.uncounted", 0);
    return r;
}

}  // namespace vordalix
