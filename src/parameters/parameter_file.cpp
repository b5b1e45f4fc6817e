// SPDX-License-Identifier: MIT
#include "parameters/parameter_file.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "parameters/box_clicks.h"
#include "parameters/message_texts.h"
#include "parameters/readiness_check.h"
#include "state/app_error.h"
#include "state/number_text.h"
#include "state/line_stream.h"
#include "state/quoted_input.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string home_folder()
{
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
            home = pw->pw_dir;
    }
    return home;
}

void apply_value(EvaluationState& s, ParameterForm& form, const ParameterPair& pair, std::string value)
{
    switch (pair.kind) {
    case ParameterPair::Kind::box: set_box(s, form, pair.box, value == "TRUE"); return;
    case ParameterPair::Kind::integer: {
        punkt_in_komma_umwandeln(value);
        const Integer v = text_to_integer(value);
        s.*pair.integer_value = v;
        s.*pair.ok = true;
        form.set_text(pair.field, integer_to_text(v));
        return;
    }
    case ParameterPair::Kind::real: {
        const Real v = Real::from(file_number_to_real(value));
        s.*pair.real_value = v;
        s.*pair.ok = true;
        form.set_text(pair.field, real_to_text(v.value()));
        return;
    }
    }
}

// The backup holds what path held: it gets path's rights, not those a new file would get.
// A failure names the backup, not the file to be saved, and keeps the cause's errno.
void write_backup(const std::string& backup, const std::string& old, const std::string& path)
{
    try {
        write_file_copying_rights(backup, old, path);
    } catch (const IoError& e) {
        throw IoError(e.number(), e.system_errno(),
                      message_text::backup_not_written(visible_file_name(backup), e.what()), ErrorKind::file_refused);
    } catch (const AppError& e) {
        throw AppError(message_text::backup_not_written(visible_file_name(backup), e.what()));
    }
}

// What a load may change on the page and in the parameters, kept so that a file refused
// part-way changes nothing: the values its earlier lines applied are put back.
class LoadUndo {
public:
    LoadUndo(const EvaluationState& s, const ParameterForm& form) : parameters_(s)
    {
        for (const ParameterPair& pair : parameter_pairs()) {
            if (pair.kind == ParameterPair::Kind::box)
                boxes_.push_back({pair.box, form.checked(pair.box)});
            else
                texts_.push_back({pair.field, form.text(pair.field)});
        }
    }

    // The boxes are set back without their click handlers: together with the parameters
    // they return to a state the handlers had already left consistent.
    void put_back(EvaluationState& s, ParameterForm& form) const
    {
        static_cast<Parameters&>(s) = parameters_;
        for (const auto& [box, checked] : boxes_)
            form.set_checked(box, checked);
        for (const auto& [field, text] : texts_)
            form.set_text(field, text);
    }

private:
    Parameters parameters_;
    std::vector<std::pair<Box, bool>> boxes_;
    std::vector<std::pair<Field, std::string>> texts_;
};

}  // namespace

std::string parameter_file_path()
{
    std::filesystem::path folder;
    if (const std::string xdg = environment("XDG_CONFIG_HOME"); !xdg.empty())
        folder = xdg;
    else
        folder = std::filesystem::path(home_folder()) / ".config";
    return (folder / "vordalix" / "default.val").string();
}

void standard_werte_speichern(const EvaluationState& s, const ParameterForm& form, const std::string& path)
{
    const std::string text = parameter_file_text(s, form);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            throw_io_error_from_errno(ec.value());
    }
    // The file replaced is kept as path + ".bak" (written as every file is, whole or not
    // at all): a save of fields never filled must not lose a good parameter file. A save
    // that changes nothing leaves an earlier backup alone.
    const std::string backup = path + ".bak";
    std::error_code ec;
    bool backed_up = false;
    std::optional<std::string> earlier_backup;
    if (std::filesystem::is_regular_file(path, ec)) {
        const std::string old = read_file_bytes(path);
        if (old != text) {
            if (std::filesystem::is_regular_file(backup, ec))
                earlier_backup = read_file_bytes(backup);
            write_backup(backup, old, path);
            backed_up = true;
        }
    }
    try {
        write_file_replacing(path, text);
    } catch (const AppError&) {
        // A save that fails changes nothing: the backup is put back as it was.
        if (backed_up) {
            try {
                if (earlier_backup)
                    write_file_replacing(backup, *earlier_backup);
                else
                    std::filesystem::remove(backup, ec);
            } catch (const AppError&) {
                // The save's own failure is the one to report.
            }
        }
        throw;
    }
}

std::string file_missing_text(const std::string& path)
{
    if (path.empty() || path == parameter_file_path())
        return message_text::file_missing();
    return message_text::named_file_missing(visible_file_name(path));
}

namespace {

// Applies every pair the file holds, in the file's order.
void read_pairs(EvaluationState& s, ParameterForm& form, LineStream& file, ParameterLoadFacts& facts)
{
    const auto& pairs = parameter_pairs();
    std::size_t line_number = 0;
    const auto next_line = [&] {
        ++line_number;
        const std::string_view line = file.next_line();
        if (line.find('\n') != std::string_view::npos)
            facts.lf_in_line = true;
        return line;
    };
    while (!file.eof()) {
        // After a key has matched, its value text is compared with the keys that
        // follow it in this pass, as the current line would be.
        // A view of the stream's line: valid until the next line is read, which happens
        // only when a key matches and the view moves on to the value line.
        std::string_view line = next_line();
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const ParameterPair& pair = pairs[k];
            if (line != pair.key)
                continue;
            if (file.eof())
                facts.key_without_value = pair.key;
            line = next_line();
            try {
                // A value longer than a line can be kept is no number.
                if (file.last_line_cut() && pair.kind != ParameterPair::Kind::box)
                    throw AppError(pair.kind == ParameterPair::Kind::integer ? integer_conversion_error_text(line)
                                                                             : real_conversion_error_text(line),
                                   ErrorKind::conversion);
                apply_value(s, form, pair, std::string(line));
            } catch (const AppError&) {
                facts.failed_line = line_number;
                facts.failed_key = pair.key;
                facts.failed_value = std::string(line.substr(0, LineStream::max_line_bytes));
                throw;
            }
            if (facts.key_without_value == nullptr)
                facts.found[k] = true;
        }
    }
}

}  // namespace

void read_parameters(EvaluationState& s, ParameterForm& form, LineStream& file, ParameterLoadFacts& facts)
{
    // A file refused part-way (a value that is no number, a failed read) changes nothing.
    const LoadUndo undo(s, form);
    try {
        read_pairs(s, form, file, facts);
    } catch (...) {
        undo.put_back(s, form);
        throw;
    }
    facts.read_to_end = true;
    oeffnencheck(s, form);
    store_matrix_size(s);
}

void read_parameter_bytes(EvaluationState& s, ParameterForm& form, std::string_view bytes)
{
    LineStream file = LineStream::of_bytes(bytes);
    ParameterLoadFacts facts;
    read_parameters(s, form, file, facts);
}

void standard_werte_einlesen(EvaluationState& s, ParameterForm& form, const std::string& path,
                             ParameterLoadFacts* facts)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        form.message(MessageKind::information, file_missing_text(path));
        return;
    }
    LineStream file = LineStream::open_file(path);
    ParameterLoadFacts own_facts;
    read_parameters(s, form, file, facts != nullptr ? *facts : own_facts);
}

}  // namespace vordalix
