// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include "cli/batch_names.h"
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>

#include "cli/cli_options.h"
#include "cli/message_texts.h"
#include "cli/picture_writer.h"
#include "run/evaluation_run.h"
#include "run/run_inputs.h"
#include "export/csv_table.h"
#include "export/export_layouts.h"
#include "export/output_kinds.h"
#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "platform/message_texts.h"
#include "cli/params_command.h"
#include "diagram/axis_labels.h"
#include "diagram/metafile_diagram.h"
#include "state/app_error.h"
#include "state/file_not_created.h"
#include "state/number_text.h"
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
        prefix_ = count > 1 ? "Datei " + std::to_string(number) + " von " + std::to_string(count) + ": " + name : name;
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
        write(prefix_ + " – " + std::to_string(percent) + (stage == WorkStage::reading ? " % gelesen" : " % gedreht"));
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
        } catch (const FileNotCreated& e) {
            add(std::string(e.what()) + ": " + e.cause());
        } catch (const AppError& e) {
            // A refused file is named by its text already.
            add(e.kind() == ErrorKind::file_refused ? std::string(e.what()) : file_message(output, e.what()));
        }
    }

    // Empty when every output was written.
    const std::string& failures() const { return failures_; }

private:
    void add(const std::string& text)
    {
        if (!failures_.empty())
            failures_ += "; ";
        failures_ += text;
    }

    const std::string& messdatei_;
    const BatchNames& batch_;
    std::string failures_;
};

// The diagram of the evaluated state as the diagram page draws it with the chosen number
// of grey levels and label interval: stem + ".png" and stem + ".wmf"; and the figure for
// papers, stem + ".svg", stem + ".pdf" and stem + ".figure.png".
void write_diagrams(EvaluationState& s, const std::string& messdatei, const CliOptions& options, PictureWriter* png,
                    Outputs& outputs)
{
    if (png == nullptr && !options.wmf)
        return;
    choose_label_interval(s, options.labelling);
    const std::string title = std::filesystem::path(messdatei).filename().string();
    for (const auto& [chosen, kind] : {std::pair{options.svg, OutputKind::svg}, std::pair{options.pdf, OutputKind::pdf},
                                       std::pair{options.figure_png, OutputKind::figure_png}}) {
        if (!chosen || png == nullptr)
            continue;
        outputs.write(s.datei_stamm, kind, [&, kind = kind](const std::string& output) {
            png->write_figure(s, options.grey_levels, options.labelling, title, output, kind);
        });
    }
    if (options.png && png != nullptr)
        outputs.write(s.datei_stamm, OutputKind::png, [&](const std::string& output) {
            png->write_png(s, options.grey_levels, options.labelling, output);
        });
    if (options.wmf)
        outputs.write(s.datei_stamm, OutputKind::wmf, [&](const std::string& output) {
            save_metafile(metafile_zeichnen(s, options.grey_levels, options.labelling), output);
        });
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
    return file_message(file, integer_to_text(*c.points_per_channel) + " Punkte pro Kanal, "
                                  + integer_to_text(*c.evaluated_points) + " ausgewertet (" + integer_to_text(*c.ratio)
                                  + " %), " + integer_to_text(outcome.uncounted_pairs) + " nicht gezählt");
}

// Evaluates one file on the batch's state and writes its layouts and diagrams. Returns
// the failure text, empty on success (the outcome then holds the counts). Every file
// starts from the loaded parameters; what an earlier file left in the state is
// overwritten by the run before anything is written, as in the window, so the state (and
// its room for long recordings) serves every file.
std::string evaluate_file(EvaluationState& s, const RunInputs& common_inputs, const std::string& file,
                          const CliOptions& options, PictureWriter* png, RunEvents& events, RunOutcome& outcome,
                          const BatchNames& batch)
{
    try {
        RunInputs inputs = common_inputs;
        inputs.file_name = file;
        outcome = run_evaluation(s, inputs, events);
        if (outcome.result == RunResult::duration_too_long)
            return duration_refusal(outcome);
        if (outcome.result != RunResult::completed)
            return outcome.refusal->text;
        const DensityMatrix& matrix = options.normalised ? *outcome.dichte_matrix_normiert : *outcome.dichte_matrix;
        Outputs outputs(file, batch);
        for (const ExportLayout layout : options.layouts)
            outputs.write(s.datei_stamm, output_kind_of(layout),
                          [&](const std::string& output) { write_export(output, layout, matrix, s.matrix_groesse); });
        for (const auto& [chosen, kind, form] : {std::tuple{options.csv, OutputKind::csv, CsvForm::analysis},
                                                 std::tuple{options.csv_de, OutputKind::csv_de, CsvForm::german}}) {
            if (!chosen)
                continue;
            outputs.write(s.datei_stamm, kind,
                          [&, form = form](const std::string& output) { write_csv(output, s, form); });
        }
        write_diagrams(s, file, options, png, outputs);
        return outputs.failures();
    } catch (const AppError& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return message_text::out_of_memory;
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
    std::unique_ptr<PictureWriter> png;
    if (options.png || options.svg || options.pdf || options.figure_png) {
        try {
            png = load_picture_writer();
        } catch (const AppError& e) {
            err << "vordalix-cli: " << e.what() << "\n";
            return 1;
        }
    }

    int status = 0;
    const BatchNames batch(options.measurement_files, chosen_output_kinds(options));
    ProgressLine line(err, progress);
    for (std::size_t k = 0; k < options.measurement_files.size(); ++k) {
        const std::string& file = options.measurement_files[k];
        if (!batch.refusal(k).empty()) {
            err << file_message(file, batch.refusal(k)) << "\n" << std::flush;
            status = 1;
            continue;
        }
        line.show(k + 1, options.measurement_files.size(), file);
        CliRunEvents events(line);
        RunOutcome outcome;
        const std::string error_text_of = evaluate_file(*state, inputs, file, options, png.get(), events, outcome,
                                                        batch);
        line.clear();
        if (error_text_of.empty()) {
            out << result_line(file, outcome) << "\n" << std::flush;
        } else {
            err << file_message(file, error_text_of) << "\n" << std::flush;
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
        return evaluate(args, out, err, progress);
    } catch (const std::bad_alloc&) {
        err << message_text::out_of_memory << "\n";
    } catch (const std::exception& e) {
        err << e.what() << "\n";
    }
    return 1;
}

}  // namespace vordalix
