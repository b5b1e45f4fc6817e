// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include "cli/batch_names.h"
#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "cli/cli_options.h"
#include "cli/parallel_batch.h"
#include "cli/serialized_pictures.h"
#include "cli/series.h"
#include "cli/message_texts.h"
#include "cli/picture_writer.h"
#include "cli/record_output.h"
#include "run/evaluation_run.h"
#include "run/run_record.h"
#include "run/run_inputs.h"
#include "export/csv_table.h"
#include "export/export_layouts.h"
#include "export/output_kinds.h"
#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "platform/message_texts.h"
#include "cli/params_command.h"
#include "cli/reproduce_command.h"
#include "diagram/axis_labels.h"
#include "diagram/metafile_diagram.h"
#include "state/app_error.h"
#include "state/file_not_created.h"
#include "state/number_text.h"
#include "state/program_identity.h"
#include "state/quoted_input.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// The progress line on a terminal: rewritten in place, cleared before any other line.
// A batch shows which file it evaluates; a long recording how far it is read and rotated.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, bool active) : err_(err), active_(active) {}
    ~ProgressLine() { clear(); }
    void show(std::size_t number, std::size_t count, const std::string& file)
    {
        const std::string name = visible_file_name(file);
        prefix_ = count > 1
                      ? formatted("Datei %1$s von %2$s: %3$s", {std::to_string(number), std::to_string(count), name})
                      : name;
        shown_percent_ = -1;
        if (active_ && count > 1)
            write(prefix_);
    }
    void work(WorkStage stage, std::int64_t done, std::int64_t total)
    {
        const int percent = total > 0 ? static_cast<int>(std::min<std::int64_t>(100, done * 100 / total)) : 0;
        if (!active_ || percent == shown_percent_)
            return;
        shown_percent_ = percent;
        const std::string shown = std::to_string(percent);
        write(stage == WorkStage::reading ? formatted("%1$s – %2$s %% gelesen", {prefix_, shown})
                                          : formatted("%1$s – %2$s %% gedreht", {prefix_, shown}));
    }
    // Files evaluated side by side: how many are done.
    void files_done(std::size_t done, std::size_t count)
    {
        if (active_)
            write(formatted("%1$s von %2$s Dateien ausgewertet", {std::to_string(done), std::to_string(count)}));
    }
    void clear()
    {
        if (visible_)
            err_ << "\r\x1b[K" << std::flush;
        visible_ = false;
    }

private:
    void write(const std::string& text)
    {
        clear();
        err_ << text << std::flush;
        visible_ = true;
    }

    std::ostream& err_;
    bool active_;
    bool visible_ = false;
    std::string prefix_;
    int shown_percent_ = -1;
};

// What one file of a batch shows: its result line, or the text of its message.
struct FileReport {
    std::string line;
    std::string error;
};

// The run's events on the command line: a long recording's progress goes to the
// progress line.
class CliRunEvents : public RunEvents {
public:
    explicit CliRunEvents(ProgressLine& line) : line_(line) {}
    bool advance(WorkStage stage, std::int64_t done, std::int64_t total) override
    {
        line_.work(stage, done, total);
        return true;
    }

private:
    ProgressLine& line_;
};

// A batch writes its files under names derived from the measurement file; a measurement
// file that itself carries such a name (probe.mlg, probe.png, ...) must not be
// overwritten by its own results.
std::string output_beside(const std::string& messdatei, const std::string& output)
{
    std::error_code ec;
    if (output == messdatei || std::filesystem::equivalent(output, messdatei, ec))
        throw AppError(message_text::output_is_measurement_file(visible_file_name(output)), ErrorKind::file_refused);
    return output;
}

// The outputs of one file. Each is tried even when one before it failed, so that no
// older picture is left unnoticed beside new tables; the failures are gathered, each
// naming the output it left unwritten.
class Outputs {
public:
    Outputs(const std::string& messdatei, const BatchNames& batch) : messdatei_(messdatei), batch_(batch) {}

    // Writes one result under the name made for the measurement file; a failure names
    // the result, since the line names only the measurement file, and the window's
    // "Kann Datei ... nicht erstellen" gets its cause after it.
    template <class Writer>
    void write(const std::string& datei_stamm, OutputKind kind, Writer&& writer)
    {
        const std::string output = output_file_name(datei_stamm, kind);
        if (std::string refused = batch_.output_refusal(messdatei_, output); !refused.empty()) {
            add(refused);
            return;
        }
        try {
            writer(output_beside(messdatei_, output));
            written_.emplace_back(kind, output);
        } catch (const FileNotCreated& e) {
            add(std::string(e.what()) + ": " + e.cause());
        } catch (const AppError& e) {
            // A refused file is named by its text already.
            add(e.kind() == ErrorKind::file_refused ? std::string(e.what()) : file_message(output, e.what()));
        }
    }

    // Empty when every output was written.
    const std::string& failures() const { return failures_; }
    // The outputs written, in their order.
    const WrittenOutputs& written() const { return written_; }

    // One more failure text.
    void add(const std::string& text)
    {
        if (!failures_.empty())
            failures_ += "; ";
        failures_ += text;
    }

private:
    const std::string& messdatei_;
    const BatchNames& batch_;
    std::string failures_;
    WrittenOutputs written_;
};

// The diagram of the evaluated state as the diagram page draws it with the chosen number
// of grey levels and label interval: stem + ".png" and stem + ".wmf"; and the figure for
// papers, stem + ".svg", stem + ".pdf" and stem + ".figure.png", under the title given; the
// pictures name their origin as provenance says.
void write_diagrams(EvaluationState& s, const std::string& title, const FigureProvenance& provenance,
                    const CliOptions& options, PictureWriter* png, Outputs& outputs)
{
    if (png == nullptr && !options.wmf)
        return;
    choose_label_interval(s, options.labelling);
    for (const auto& [chosen, kind] : {std::pair{options.svg, OutputKind::svg}, std::pair{options.pdf, OutputKind::pdf},
                                       std::pair{options.figure_png, OutputKind::figure_png}}) {
        if (!chosen || png == nullptr)
            continue;
        outputs.write(s.datei_stamm, kind, [&, kind = kind](const std::string& output) {
            png->write_figure(s, options.grey_levels, options.labelling, title, output, kind, options.figure_language,
                              &provenance);
        });
    }
    if (options.png && png != nullptr)
        outputs.write(s.datei_stamm, OutputKind::png, [&](const std::string& output) {
            png->write_png(s, options.grey_levels, options.labelling, output, &provenance);
        });
    if (options.wmf)
        outputs.write(s.datei_stamm, OutputKind::wmf, [&](const std::string& output) {
            save_metafile(metafile_zeichnen(s, options.grey_levels, options.labelling), output);
        });
}

// Writes the chosen layouts, tables and diagrams of the evaluated state under its
// datei_stamm into outputs, which gathers the failures and names the outputs written.
void write_results(EvaluationState& s, const std::string& title, const FigureProvenance& provenance,
                   const CliOptions& options, PictureWriter* png, Outputs& outputs)
{
    const DensityMatrix& matrix = options.normalised ? s.dichte_matrix_normiert : s.dichte_matrix;
    for (const ExportLayout layout : options.layouts)
        outputs.write(s.datei_stamm, output_kind_of(layout),
                      [&](const std::string& output) { write_export(output, layout, matrix, s.matrix_groesse); });
    for (const auto& [chosen, kind, form] : {std::tuple{options.csv, OutputKind::csv, CsvForm::analysis},
                                             std::tuple{options.csv_de, OutputKind::csv_de, CsvForm::german}}) {
        if (!chosen)
            continue;
        outputs.write(s.datei_stamm, kind, [&, form = form](const std::string& output) { write_csv(output, s, form); });
    }
    write_diagrams(s, title, provenance, options, png, outputs);
}

// The results of a series (no measurement file of its own) under the series' title;
// its pictures name the program and the series. Returns the failures.
std::string write_series_results(EvaluationState& s, const std::string& title, const CliOptions& options,
                                 PictureWriter* png, const BatchNames& batch)
{
    const std::string no_measurement_file;
    Outputs outputs(no_measurement_file, batch);
    const FigureProvenance provenance{
        std::string("Vordalix ") + program_version(), visible_file_name(title), {}, record_time_now()};
    write_results(s, title, provenance, options, png, outputs);
    return outputs.failures();
}

// The text of a run that stopped at the duration test, with the counts the window's
// result fields show then.
std::string duration_refusal(const RunOutcome& outcome)
{
    const RunCounts& c = outcome.counts;
    return message_text::duration_too_long_with_counts(outcome.refusal->text, integer_to_text(*c.points_per_channel),
                                                       integer_to_text(*c.evaluated_points),
                                                       c.ratio ? integer_to_text(*c.ratio) : std::string());
}

// The line of a completed file: the result fields of the window and the pairs counted in
// no cell.
std::string result_line(const std::string& file, const RunOutcome& outcome)
{
    const RunCounts& c = outcome.counts;
    return file_message(file, formatted("%1$s Punkte pro Kanal, %2$s ausgewertet (%3$s %%), %4$s nicht gezählt",
                                        {integer_to_text(*c.points_per_channel), integer_to_text(*c.evaluated_points),
                                         integer_to_text(*c.ratio), integer_to_text(outcome.uncounted_pairs)}));
}

// Evaluates one file on the batch's state and writes its layouts and diagrams. Returns
// the failure text, empty on success (the outcome then holds the counts). Every file
// starts from the loaded parameters; what an earlier file left in the state is
// overwritten by the run before anything is written, as in the window, so the state (and
// its room for long recordings) serves every file.
std::string evaluate_file(EvaluationState& s, const RunInputs& common_inputs, const std::string& file,
                          const CliOptions& options, PictureWriter* png, RunEvents& events, RunOutcome& outcome,
                          const BatchNames& batch, const ParameterForm& page)
{
    try {
        RunInputs inputs = common_inputs;
        inputs.file_name = file;
        const std::int64_t record_time = record_time_now();
        outcome = run_evaluation(s, inputs, events);
        if (outcome.result == RunResult::duration_too_long)
            return duration_refusal(outcome);
        if (outcome.result != RunResult::completed)
            return outcome.refusal->text;
        Outputs outputs(file, batch);
        // Only the pictures name their origin; a metafile alone needs no digest of the input.
        const FigureProvenance provenance = png != nullptr ? figure_provenance(file, record_time) : FigureProvenance{};
        write_results(s, std::filesystem::path(file).filename().string(), provenance, options, png, outputs);
        // The record comes last, naming every output written; with one missing it would
        // describe results that are not there, so it is written only when all are.
        if (options.record && outputs.failures().empty())
            outputs.write(s.datei_stamm, OutputKind::record, [&](const std::string& output) {
                write_cli_record(output, record_time, inputs, s, page, outcome, options, outputs.written());
            });
        else if (options.record)
            outputs.add(message_text::record_not_written(
                visible_file_name(output_file_name(s.datei_stamm, OutputKind::record))));
        return outputs.failures();
    } catch (const AppError& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return message_text::out_of_memory();
    }
}

// Evaluates every measurement file the words name.
int evaluate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progress)
{
    CliOptions options;
    std::string error;
    if (!read_cli_options(args, options, error)) {
        err << "vordalix-cli: " << error << "\n\n" << cli_invocation_text();
        return 2;
    }
    if (options.help) {
        out << cli_invocation_text();
        return 0;
    }
    if (options.version) {
        out << "vordalix-cli " << program_version() << "\n";
        return 0;
    }

    const auto state = make_evaluation_state();
    MemoryParameterForm form;
    const std::string parameter_file_name = options.parameter_file_name.empty() ? parameter_file_path()
                                                                                : options.parameter_file_name;
    ParameterLoadFacts facts;
    try {
        standard_werte_einlesen(*state, form, parameter_file_name, &facts);
    } catch (const AppError& e) {
        err << load_failure_text(parameter_file_name, e, *state, facts) << "\n";
        return 1;
    }
    if (!form.messages.empty()) {
        for (const RecordedMessage& m : form.messages)
            err << m.text << "\n";
        return 1;
    }
    if (!state->parameter_ok) {
        err << load_failure_text(parameter_file_name, *state, facts) << "\n";
        return 1;
    }
    const Parameters parameters = *state;
    RunInputs inputs = run_inputs_from(form);
    inputs.parameters = &parameters;
    inputs.keep_pairs = false;  // nothing here reads them
    std::unique_ptr<PictureWriter> pictures;
    if (options.png || options.svg || options.pdf || options.figure_png) {
        try {
            pictures = serialized(load_picture_writer());
        } catch (const AppError& e) {
            err << "vordalix-cli: " << e.what() << "\n";
            return 1;
        }
    }

    const BatchNames batch(options.measurement_files, chosen_output_kinds(options));
    const std::size_t count = options.measurement_files.size();
    std::optional<Series> series;
    if (!options.series.empty()) {
        if (const std::string refused = series_refusal(options.series, chosen_output_kinds(options), batch);
            !refused.empty()) {
            err << "vordalix-cli: " << refused << "\n";
            return 1;
        }
        series.emplace(options.series, count, options.figure_language);
    }
    const unsigned jobs = options.jobs != 0 ? options.jobs : std::min(available_processors(), max_jobs);
    // One file's work on a state: what its line or its message says, in input order.
    std::vector<FileReport> reports(count);
    const auto work = [&](EvaluationState& s, std::size_t k, RunEvents& events) {
        const std::string& file = options.measurement_files[k];
        FileReport& report = reports[k];
        if (!batch.refusal(k).empty()) {
            report.error = batch.refusal(k);
            return;
        }
        RunOutcome outcome;
        report.error = evaluate_file(s, inputs, file, options, pictures.get(), events, outcome, batch, form);
        if (report.error.empty()) {
            report.line = result_line(file, outcome);
            if (series)
                series->add(k, s);
        }
    };
    int status = 0;
    const auto deliver = [&](std::size_t k) {
        const std::string& file = options.measurement_files[k];
        FileReport& report = reports[k];
        if (report.error.empty()) {
            out << report.line << "\n" << std::flush;
        } else {
            err << file_message(file, report.error) << "\n" << std::flush;
            status = 1;
        }
        report = FileReport{};
    };
    ProgressLine line(err, progress);
    if (jobs == 1 || count == 1) {
        for (std::size_t k = 0; k < count; ++k) {
            if (batch.refusal(k).empty())
                line.show(k + 1, count, options.measurement_files[k]);
            CliRunEvents events(line);
            work(*state, k, events);
            line.clear();
            deliver(k);
        }
    } else {
        // Each thread evaluates on a state of its own; the first takes the one the
        // parameters were loaded into.
        std::vector<std::unique_ptr<EvaluationState>> states(std::min<std::size_t>(jobs, count));
        ParallelBatch parallel;
        parallel.work = [&](unsigned worker, std::size_t k) {
            RunEvents events;
            try {
                if (worker != 0 && states[worker] == nullptr)
                    states[worker] = make_evaluation_state();
                work(worker == 0 ? *state : *states[worker], k, events);
            } catch (const std::bad_alloc&) {
                reports[k].error = message_text::out_of_memory();
            } catch (const std::exception& e) {
                reports[k].error = e.what();
            }
        };
        parallel.deliver = [&](std::size_t k) {
            line.clear();
            deliver(k);
        };
        parallel.progress = [&](std::size_t done) { line.files_done(done, count); };
        run_parallel_batch(count, jobs, parallel);
    }
    if (series) {
        const Series::Written written = series->write(
            options.measurement_files, parameters, [&](EvaluationState& s, const std::string& title) {
                return write_series_results(s, title, options, pictures.get(), batch);
            });
        if (!written.line.empty())
            out << written.line << "\n" << std::flush;
        if (!written.messages.empty()) {
            err << written.messages << std::flush;
            status = 1;
        }
    }
    return status;
}

}  // namespace

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progress)
{
    // The one error path of the program: whatever escapes a step ends here with its text
    // and status 1, never as an abort.
    try {
        if (!args.empty() && args[0] == "params")
            return params_command(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
        if (!args.empty() && args[0] == "reproduce")
            return reproduce_command(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
        return evaluate(args, out, err, progress);
    } catch (const std::bad_alloc&) {
        err << message_text::out_of_memory() << "\n";
    } catch (const std::exception& e) {
        err << e.what() << "\n";
    }
    return 1;
}

}  // namespace vordalix
