// SPDX-License-Identifier: MIT
#include "cli/reproduce_command.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/cli.h"
#include "cli/message_texts.h"
#include "export/output_kinds.h"
#include "run/run_record.h"
#include "state/app_error.h"
#include "state/line_stream.h"
#include "state/number_text.h"
#include "state/quoted_input.h"
#include "state/result_names.h"
#include "state/sha256.h"
#include "state/temp_files.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

namespace fs = std::filesystem;

// A record is a few kilobytes; anything much larger is no record.
constexpr std::size_t largest_record = std::size_t{1} << 20;

// An open file that is a regular file, closed with its owner.
class OpenFile {
public:
    // Opens the path and accepts it only when the opened descriptor itself belongs to a regular
    // file, so the check and the later reads concern the same file even if the path changes in
    // between.
    OpenFile(const std::string& path, bool follow_links)
    {
        // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, and
        // O_NOCTTY keeps a terminal from becoming the controlling one. O_NOFOLLOW refuses a link
        // only as the last part of the path; links among the folders before it are still followed.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (follow_links ? 0 : O_NOFOLLOW));
        if (fd_ < 0) {
            // With O_NOFOLLOW a link as the last part fails with ELOOP, so it is reported as no
            // regular file instead of as a general open error.
            if (errno == ELOOP && !follow_links)
                throw AppError(no_regular_file_text(path), ErrorKind::file_refused);
            throw_read_open_error(path, errno);
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
            throw AppError(no_regular_file_text(path), ErrorKind::file_refused);
    }
    ~OpenFile() { ::close(fd_); }
    // A copy would close the same descriptor a second time, perhaps after its number had gone to
    // another file.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // The next bytes into buffer, 0 at the end; a failing read raises its error.
    std::size_t read(char* buffer, std::size_t size)
    {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0)
                return static_cast<std::size_t>(got);
            // A read that a signal interrupted is tried again, so the caller sees either a byte
            // count or an error.
            if (errno != EINTR && errno != EAGAIN)
                throw_io_error_from_errno(errno);
        }
    }

private:
    int fd_ = -1;
};

std::string read_record_bytes(const std::string& path)
{
    OpenFile file(path, true);
    std::string bytes;
    char buffer[1 << 16];
    while (const std::size_t got = file.read(buffer, sizeof buffer)) {
        bytes.append(buffer, got);
        // Tested after each piece of at most 64 KiB, so a huge file is given up early: 1048576
        // bytes still pass, one more is refused.
        if (bytes.size() > largest_record)
            throw AppError(message_text::record_wrong_format(visible_file_name(path)), ErrorKind::file_refused);
    }
    return bytes;
}

// A folder of its own under the system's temporary folder, removed with everything in it,
// also when a signal ends the program (its registration goes only after the removal).
class TemporaryFolder {
public:
    TemporaryFolder() : path_(made_folder()), registration_(path_.string()) {}
    ~TemporaryFolder()
    {
        std::error_code ec;
        // The error_code form reports a failed removal through ec instead of throwing out of a
        // destructor.
        fs::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    static fs::path made_folder()
    {
        // mkdtemp replaces the six X in place and creates the folder for this user alone, so the
        // string holds the real name afterwards.
        std::string pattern = (fs::temp_directory_path() / "vordalix-reproduce-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw_io_error_from_errno(errno);
        return pattern;
    }

    // The order of these two members matters: path_ is made first because registration_ is built
    // from it, and registration_ is destroyed after the destructor's body has removed the folder.
    // When made_folder throws, nothing is registered.
    fs::path path_;
    TempFolderRegistration registration_;
};

// Copies the input into the folder while its digest is taken, so that the evaluation
// reads exactly the bytes that were checked. Returns the digest.
std::string copy_input(const std::string& input, bool follow_links, const std::string& copy)
{
    OpenFile file(input, follow_links);
    Sha256 hash;
    std::string buffer(std::size_t{1} << 16, '\0');
    write_file_replacing(copy, [&]() -> std::string_view {
        const std::size_t got = file.read(buffer.data(), buffer.size());
        // The digest takes the same piece that is handed to the writer, so both cover the same
        // bytes. At the end of the input the view is empty and leaves the digest unchanged.
        hash.update(std::string_view(buffer.data(), got));
        return std::string_view(buffer.data(), got);
    });
    return hash.hex_digest();
}

// The kind of output a record names by its extension without the point.
std::optional<OutputKind> recorded_kind(const std::string& name)
{
    // The loop ends before OutputKind::record, so a record that lists a record among its outputs
    // gets nullopt here.
    for (int k = 0; k < static_cast<int>(OutputKind::record); ++k) {
        const auto kind = static_cast<OutputKind>(k);
        // The + 1 skips the point of the extension. The comparison is exact, so a different case
        // does not match.
        if (name == output_kind_info(kind).extension + 1)
            return kind;
    }
    return std::nullopt;
}

const char* option_of(OutputKind kind)
{
    switch (kind) {
    case OutputKind::mlg: return "--mlg";
    case OutputKind::mmm: return "--mmm";
    case OutputKind::mmo: return "--mmo";
    case OutputKind::png: return "--png";
    case OutputKind::wmf: return "--wmf";
    case OutputKind::csv: return "--csv";
    case OutputKind::svg: return "--svg";
    case OutputKind::pdf: return "--pdf";
    case OutputKind::csv_de: return "--csv-de";
    case OutputKind::figure_png: return "--figure-png";
    // recorded_kind never gives this kind, so reproduce does not ask the new run for a record.
    case OutputKind::record: break;
    }
    return "--record";
}

// The process's decimal separator and SOURCE_DATE_EPOCH set to the record's for the
// evaluation, and put back afterwards.
class RecordedSettings {
public:
    RecordedSettings(char separator, std::int64_t time) : separator_(decimal_separator())
    {
        // The value is copied because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr)
            epoch_ = epoch;
        set_decimal_separator(separator);
        ::setenv("SOURCE_DATE_EPOCH", std::to_string(time).c_str(), 1);
    }
    ~RecordedSettings()
    {
        set_decimal_separator(separator_);
        // A variable that was unset is removed again, which differs from setting it to an empty
        // value.
        if (epoch_)
            ::setenv("SOURCE_DATE_EPOCH", epoch_->c_str(), 1);
        else
            ::unsetenv("SOURCE_DATE_EPOCH");
    }
    RecordedSettings(const RecordedSettings&) = delete;
    RecordedSettings& operator=(const RecordedSettings&) = delete;

private:
    char separator_;
    std::optional<std::string> epoch_;
};

// The last line of a text without its line feed.
std::string without_final_line_feed(std::string text)
{
    // Takes off all trailing line feeds but keeps those between lines, so the caller can add its
    // own single one.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Checks everything the record says before running anything: first the input's name and the output
// kinds, then the input's digest. The run then writes into the temporary folder, and its files are
// compared by SHA-256 with the recorded ones.
int reproduce(const std::string& record_path, const std::optional<std::string>& given_input, std::ostream& out,
              std::ostream& err)
{
    const std::string shown_record = visible_file_name(record_path);
    const RunRecord record = read_record(read_record_bytes(record_path), shown_record);

    // The recorded name's last part only: a record cannot lead outside its folder.
    const std::string base = fs::path(record.input_name).filename().string();
    if (record.input_bytes != "file") {
        err << "vordalix-cli: " << message_text::reproduce_input_not_a_file(quoted_input(record.input_bytes)) << "\n";
        return 1;
    }
    // A name ending in a slash has an empty last part, "." and ".." are folders, and a NUL would
    // cut the path short in the system calls.
    if (base.empty() || base == "." || base == ".." || base.find('\0') != std::string::npos) {
        err << "vordalix-cli: " << message_text::reproduce_input_name_invalid(quoted_input(record.input_name)) << "\n";
        return 1;
    }
    // The pointers refer to elements of record.outputs, which stays unchanged until this function
    // returns.
    std::vector<std::pair<OutputKind, const RecordedOutput*>> outputs;
    for (const RecordedOutput& o : record.outputs) {
        const std::optional<OutputKind> kind = recorded_kind(o.kind);
        bool twice = false;
        // A kind may appear once only, because the run makes one file per kind and two recorded
        // digests would be compared with the same file.
        for (const auto& [earlier, _] : outputs)
            twice = twice || (kind && earlier == *kind);
        if (!kind || twice) {
            err << "vordalix-cli: " << message_text::reproduce_output_kind_invalid(quoted_input(o.kind)) << "\n";
            return 1;
        }
        outputs.emplace_back(*kind, &o);
    }

    // For a record given without a folder, parent_path is empty and the input is looked for in the
    // current folder.
    const std::string input = given_input ? *given_input : (fs::path(record_path).parent_path() / base).string();
    const std::string shown_input = visible_file_name(input);
    // Lives until the return, so the new outputs still exist while they are compared below.
    const TemporaryFolder folder;
    const std::string copy = (folder.path() / base).string();
    std::string found;
    try {
        // A link is followed only when the user named the input, not when its name comes from the
        // record.
        found = copy_input(input, given_input.has_value(), copy);
    } catch (const AppError& e) {
        err << "vordalix-cli: " << message_text::reproduce_input_missing(shown_input, e.what()) << "\n";
        return 1;
    }
    if (found != record.input_sha256) {
        err << "vordalix-cli: " << message_text::reproduce_input_changed(shown_input, found, record.input_sha256)
            << "\n";
        return 1;
    }

    std::string parameters;
    // Each parameter becomes two lines, the key and then its value.
    for (const auto& [key, value] : record.parameters) {
        append_line(parameters, key);
        append_line(parameters, value);
    }
    const std::string parameter_file = (folder.path() / "parameters.val").string();
    write_file_replacing(parameter_file, parameters);

    std::vector<std::string> args = {
        "--params", parameter_file, "--grey-levels",     std::to_string(record.grey_levels),
        "--labels", record.labels,  "--figure-language", record.figure_language};
    if (record.normalised)
        args.emplace_back("--normalised");
    for (const auto& [kind, _] : outputs)
        args.emplace_back(option_of(kind));
    // By the usual convention this ends the options, so the path after it is taken as a file.
    args.emplace_back("--");
    args.push_back(copy);
    std::ostringstream lines;
    std::ostringstream errors;
    int status = 0;
    {
        // The block ends the recorded settings right after the run, before any message or
        // comparison.
        const RecordedSettings settings(record.decimal_separator, record.time);
        // The run's own result lines go to a separate stream, so out carries only the comparison;
        // its errors are shown only when the status is not 0.
        status = run_cli(args, lines, errors, false);
    }
    if (status != 0) {
        err << "vordalix-cli: " << message_text::reproduce_failed(without_final_line_feed(errors.str())) << "\n";
        return 1;
    }

    // The new outputs are named as the batch names them, from the copy's stem.
    const std::string stem = make_file_stem(copy);
    int result = 0;
    for (const auto& [kind, recorded] : outputs) {
        const std::string shown = visible_file_name(recorded->name);
        const std::string made = output_file_name(stem, kind);
        std::string digest;
        try {
            digest = file_fingerprint(made, false).sha256;
        } catch (const AppError&) {
            // A missing or unreadable output does not stop the loop, so the remaining outputs
            // still get their lines.
            out << message_text::reproduce_not_written(shown) << "\n";
            result = 1;
            continue;
        }
        if (digest == recorded->sha256) {
            out << message_text::reproduce_same(shown) << "\n";
        } else {
            out << message_text::reproduce_differs(shown, digest, recorded->sha256) << "\n";
            result = 1;
        }
    }
    return result;
}

}  // namespace

int reproduce_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The order of the tests matters: args[0] is read only once args is known not to be empty.
    if (args.empty() || args.size() > 2 || args[0].empty() || (args.size() == 2 && args[1].empty())) {
        err << "vordalix-cli: " << message_text::reproduce_invocation() << "\n";
        return 2;
    }
    try {
        return reproduce(args[0], args.size() == 2 ? std::optional<std::string>(args[1]) : std::nullopt, out, err);
    } catch (const AppError& e) {
        // Errors that reproduce does not handle itself end here with status 1, such as an
        // unreadable record or a temporary folder that cannot be made.
        err << "vordalix-cli: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace vordalix
