// SPDX-License-Identifier: MIT
#include "cli/series.h"

#include <filesystem>
#include <system_error>

#include "cli/message_texts.h"
#include "state/app_error.h"
#include "state/file_not_created.h"
#include "state/number_text.h"
#include "state/quoted_input.h"
#include "state/text_file.h"
#include "state/translation.h"

namespace vordalix {

namespace {

// Sums the counts of a batch's recordings and writes the sum as one more evaluation with a summary
// table. series_refusal checks the name against folders and the batch's files. During the batch,
// add stores a row and adds to the sum under a lock. Afterwards write reports the recordings left
// out, puts the sum into a fresh state, has the caller's function write the outputs, and writes
// the summary from the rows.
constexpr const char* summary_extension = ".summary.csv";

// A field as RFC 4180 writes it: in quotes, its quotes doubled, when it holds a comma, a
// quote or a line end.
std::string csv_field(const std::string& text)
{
    // Most fields need no quotes; otherwise a"b becomes "a""b", with every inner quote doubled.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// "Serie aus 3 Messungen" in language.
std::string series_of_text(std::int64_t count, Language language)
{
    return count == 1 ? formatted("Serie aus %1$s Messung", language, {std::to_string(count)})
                      : formatted("Serie aus %1$s Messungen", language, {std::to_string(count)});
}

}  // namespace

std::vector<std::string> series_output_names(const std::string& name, const std::vector<OutputKind>& kinds)
{
    std::vector<std::string> names;
    for (const OutputKind kind : kinds)
        names.push_back(output_file_name(name, kind));
    names.push_back(name + summary_extension);
    return names;
}

std::string series_refusal(const std::string& name, const std::vector<OutputKind>& kinds, const BatchNames& batch)
{
    const std::filesystem::path path(name);
    const std::string last = path.filename().string();
    // A name ending in a slash has an empty last part and so names a folder.
    if (last.empty() || last == "." || last == "..")
        return message_text::series_name_is_folder(visible_file_name(name));
    // A bare name has no parent path, so the current folder is the one tested.
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::error_code ec;
    // With ec, a folder that cannot be examined counts as missing instead of throwing.
    if (!std::filesystem::is_directory(folder, ec))
        return message_text::series_folder_missing(visible_file_name(folder.string()));
    for (const std::string& output : series_output_names(name, kinds))
        if (std::string refused = batch.series_refusal(output); !refused.empty())
            return refused;
    return {};
}

std::string summary_row(const std::string& file, Integer points, Integer evaluated, Integer uncounted)
{
    // Hundredths of a per cent, cut: exact in whole numbers.
    const std::int64_t counted = static_cast<std::int64_t>(evaluated) - uncounted;
    // With 3 evaluated and 1 uncounted, 2 * 10000 / 3 gives 6666, written as 66.66. The product
    // needs 64 bits, and no evaluated pairs give 0.00.
    const std::int64_t hundredths = evaluated > 0 ? counted * 10000 / evaluated : 0;
    // Adding 100 and dropping the first digit keeps the leading zero: 7 becomes 107 and then "07".
    const std::string fraction = std::to_string(100 + hundredths % 100).substr(1);
    return csv_field(file) + "," + std::to_string(points) + "," + std::to_string(evaluated) + ","
           + std::to_string(uncounted) + "," + std::to_string(hundredths / 100) + "." + fraction;
}

Series::Series(std::string name, std::size_t recordings, Language figure_language)
    : name_(std::move(name)), figure_language_(figure_language), rows_(recordings)
{}

void Series::add(std::size_t k, const EvaluationState& s)
{
    // Counted before the lock is taken, so threads wait for each other only while storing and
    // adding.
    SummedCounts counts = counts_of(s);
    const std::lock_guard<std::mutex> hold(lock_);
    // k must be below the number of recordings given to the constructor. A row never filled marks
    // a recording left out of the sum.
    rows_[k] = Row{s.anzahl_datenpunkte_pro_kanal, s.anzahl_messpunkte_pro_kanal, s.uncounted_pairs};
    if (!sum_)
        sum_ = std::move(counts);
    else
        add_counts(*sum_, counts);
}

// Reads the sum and the rows without the lock, so every add must have returned before. files must
// be in the order of the k given to add and no longer than rows_.
Series::Written Series::write(const std::vector<std::string>& files, const Parameters& parameters,
                              const std::function<std::string(EvaluationState&, const std::string&)>& write_outputs)
{
    Written written;
    const std::string shown = visible_file_name(name_);
    std::string left_out;
    std::size_t summed = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (rows_[k]) {
            ++summed;
            continue;
        }
        left_out += (left_out.empty() ? "" : ", ") + visible_file_name(files[k]);
    }
    if (!left_out.empty())
        written.messages += message_text::series_without(shown, std::to_string(summed), std::to_string(files.size()),
                                                         left_out)
                            + "\n";
    // Without a single recording nothing is written, and the empty line tells the caller so.
    if (!sum_) {
        written.messages += message_text::series_empty(shown) + "\n";
        return written;
    }
    if (!fits_a_state(*sum_)) {
        written.messages += message_text::series_too_large(shown) + "\n";
        return written;
    }
    const auto s = make_evaluation_state();
    put_counts(*s, parameters, *sum_);
    // The outputs take their names from this stem, so they land under the series' name.
    s->datei_stamm = name_;
    // The figure's title in the figure's language.
    const std::string title = std::filesystem::path(name_).filename().string() + " ("
                              + series_of_text(sum_->recordings, figure_language_) + ")";
    std::string failures = write_outputs(*s, title);

    std::string summary = std::string(summary_header) + "\r\n";
    for (std::size_t k = 0; k < files.size(); ++k)
        if (rows_[k])
            summary += summary_row(files[k], rows_[k]->points_per_channel, rows_[k]->evaluated_pairs,
                                   rows_[k]->uncounted_pairs)
                       + "\r\n";
    const std::string summary_name = name_ + summary_extension;
    try {
        write_file_replacing(summary_name, summary);
    } catch (const AppError& e) {
        // A summary that cannot be written joins the failures of the outputs, so one message names
        // them all.
        failures += (failures.empty() ? "" : "; ") + file_message(summary_name, e.what());
    }
    if (!failures.empty())
        written.messages += file_message(name_, failures) + "\n";
    written.line = file_message(name_, formatted("%1$s, %2$s ausgewertet, %3$s nicht gezählt",
                                                 {series_of_text(sum_->recordings, messages_language()),
                                                  integer_to_text(static_cast<Integer>(sum_->evaluated_pairs)),
                                                  integer_to_text(static_cast<Integer>(sum_->uncounted_pairs))}));
    return written;
}

}  // namespace vordalix
