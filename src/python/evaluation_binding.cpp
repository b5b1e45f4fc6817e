// SPDX-License-Identifier: MIT
// vordalix.read_measurement, vordalix.evaluate, vordalix.evaluate_forces and their
// Recording and Result: the run of the window on a file or on sample arrays, without a
// window. Every call owns its evaluation state, and the run itself holds no lock on the
// interpreter, so threads evaluate side by side.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "export/csv_table.h"
#include "export/export_layouts.h"
#include "import/measurement_file.h"
#include "parameters/message_texts.h"
#include "parameters/readiness_check.h"
#include "python/bindings.h"
#include "python/call_separator.h"
#include "python/file_errors.h"
#include "python/input_checks.h"
#include "python/record_binding.h"
#include "python/result.h"
#include "run/evaluation_run.h"
#include "run/run_inputs.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/text_file.h"

namespace py = pybind11;

namespace vordalix::python {

namespace {

using FloatArray = py::array_t<float, py::array::c_style | py::array::forcecast>;

// Made by read_recording and taken apart again by evaluate, which runs on the first two channels.
// The list holds Python arrays, so a Recording may be made, copied or destroyed only with the
// interpreter's lock held.
struct Recording {
    py::list channels;
    double sampling_interval = 0.0;
    double start_time = 0.0;
    std::string path;
};

}  // namespace

// Works without the interpreter's lock, so nothing in here may touch a Python object or raise a
// Python exception. What went wrong travels back inside UnlockedRun instead: parameter_ok false, a
// refusal in the outcome, or record_error. finish_run turns these into exceptions once the lock is
// held again.
UnlockedRun run_unlocked(const ParameterSet& parameters, RunInputs inputs, char separator)
{
    UnlockedRun run;
    // Held until the function returns, so the run's messages and its record are both written with
    // the one separator.
    const HeldSeparator held(separator);
    run.state = make_evaluation_state();
    EvaluationState& s = *run.state;
    // The parameters go into the state before oeffnencheck, which judges their field flags
    // together with the boxes of form and sets parameter_ok.
    take_parameters(s, parameters.values);
    const MemoryParameterForm form = form_of(parameters);
    oeffnencheck(s, form);
    if (s.parameter_ok) {
        // The assignment below replaces inputs as a whole by what the form's boxes and the file
        // name give, so the pointer to the caller's samples is saved first and put back after it.
        const GivenSamples* const samples = inputs.samples;
        inputs = run_inputs_from(form, inputs.file_name);
        inputs.samples = samples;
        inputs.keep_pairs = false;  // a result keeps the matrices only
        RunEvents events;
        run.outcome = run_evaluation(s, inputs, events);
        // The input's fingerprint is read here, without the interpreter's lock; an error
        // reading it is raised once the lock is back.
        if (run.outcome.result == RunResult::completed) {
            // An IoError that left this function would reach the module's exception translator,
            // which names no path. Kept in the run, it is raised by finish_run with the path.
            try {
                run.record = python_run_record(inputs, s, form, run.outcome);
            } catch (const IoError& e) {
                run.record_error = e;
            }
        }
        // A result keeps the matrices only: the room for the samples and the pairs
        // (megabytes for a long recording) goes back at once.
        s.messwerte = GrowingArray<Single>(0);
        // Emptied only after python_run_record, which is handed the state, and after a refused run
        // as well.
        s.kraftpaare = GrowingArray<ForcePair>(0);
    }
    return run;
}

// Needs the interpreter's lock, since it raises Python exceptions. The raise functions do not
// return, so each step may rely on the tests above it. The run is taken by value, which lets its
// state and record move into the Result without a copy of the matrices.
Result finish_run(UnlockedRun run, const std::string& path)
{
    // Has to come first: without parameter_ok the evaluation was never started, and the outcome
    // holds neither a refusal nor counts to read.
    if (!run.state->parameter_ok)
        raise_error(message_text::not_enough_parameters());
    const RunOutcome& outcome = run.outcome;
    if (outcome.result != RunResult::completed) {
        // Relies on the run giving a refusal with every result other than completed.
        const RunRefusal& refusal = *outcome.refusal;
        // A number other than 0 marks an input/output error, which becomes a FileError with the
        // system's errno and the path; 0 marks a refusal by the program's own rules, a plain
        // Error.
        if (refusal.io_number != 0)
            raise_system_file_error(refusal.system_errno, refusal.text, path);
        raise_error(refusal.text);
    }
    // An input that could not be read for the record fails the whole call, although the matrices
    // are complete by then.
    if (run.record_error)
        raise_system_file_error(run.record_error->system_errno(), run.record_error->what(), path);
    Result r;
    // Moves the state alone; outcome refers to another member of run and stays valid for the lines
    // below.
    r.state = std::move(run.state);
    // The counts are optional in the outcome and are read only here, behind the test for a
    // completed run.
    r.points_per_channel = *outcome.counts.points_per_channel;
    r.evaluated_points = *outcome.counts.evaluated_points;
    r.extent = outcome.extent;
    r.record = std::move(run.record);
    return r;
}

namespace {

// The run of the window with the loaded parameters, as vordalix-cli runs a file: the
// readiness check first ("Nicht genügend Parameter"), then the run on a state of its own.
// The interpreter's lock is released for the run; the decimal separator is the
// environment's at the call.
Result run(const ParameterSet& parameters, RunInputs inputs, const std::string& path)
{
    const char separator = separator_at_call();
    // Declared outside the block, so that the result outlives it. The block ends the release of
    // the lock before finish_run may raise; if the run throws, unwinding takes the lock back too.
    UnlockedRun done;
    {
        py::gil_scoped_release unlocked;
        done = run_unlocked(parameters, std::move(inputs), separator);
    }
    return finish_run(std::move(done), path);
}

// Sets the file name only; the remaining inputs come from the parameters' boxes in run_unlocked.
// The path is passed a second time for the errors to name.
Result evaluate_file(const std::string& path, const ParameterSet& parameters)
{
    RunInputs inputs;
    inputs.file_name = path;
    return run(parameters, inputs, path);
}

// The samples' check before a run: equal lengths, finite values.
void check_samples(const FloatArray& fx, const FloatArray& fy)
{
    // Tested before any shape(0), which an array without dimensions does not have.
    if (fx.ndim() != 1 || fy.ndim() != 1)
        throw py::value_error("fx and fy must be one-dimensional arrays of samples");
    if (fx.shape(0) != fy.shape(0))
        throw py::value_error("fx and fy must have the same length (" + std::to_string(fx.shape(0)) + " and "
                              + std::to_string(fy.shape(0)) + " samples)");
    // A length equal to the limit still passes.
    if (fx.shape(0) > max_values_per_channel)
        throw py::value_error("at most 16777216 samples per channel can be evaluated");
    // Searches all of fx before fy and names the first bad sample: fx = [1, NaN] gives "fx[1] is
    // not a finite number". A double such as 1e39 has already become infinite in the conversion to
    // float32 and is refused here too.
    for (const FloatArray* samples : {&fx, &fy}) {
        // Plain indexing through the pointer is valid because FloatArray's c_style flag guarantees
        // contiguous samples.
        const float* v = samples->data();
        for (py::ssize_t k = 0; k < samples->shape(0); ++k)
            if (!std::isfinite(v[k]))
                throw py::value_error(std::string(samples == &fx ? "fx" : "fy") + "[" + std::to_string(k)
                                      + "] is not a finite number (NaN, infinite, or beyond float32)");
    }
}

Result evaluate_samples(const FloatArray& fx, const FloatArray& fy, const ParameterSet& parameters,
                        double sampling_interval, double start_time, const std::string& file_name)
{
    // Goes first because the next line reads shape(0), which is known to exist only after the test
    // of the dimensions.
    check_samples(fx, fy);
    check_samples_present(static_cast<std::size_t>(fx.shape(0)), "fx and fy");
    // Keeps 0, negative values and NaN away from the division that forms the rate below; an
    // interval of 0.001 s gives a rate of about 1000 samples per second.
    if (!std::isfinite(sampling_interval) || sampling_interval <= 0.0)
        throw py::value_error("sampling_interval must be a finite number greater than 0");
    if (!std::isfinite(start_time))
        throw py::value_error("start_time must be a finite number");
    // Holds bare pointers into fx and fy, and inputs points to this local in turn. That works
    // because run returns only after the evaluation has ended, while the arrays and this object
    // still live.
    GivenSamples samples;
    samples.channel1 = fx.data();
    samples.channel2 = fy.data();
    samples.count = static_cast<Integer>(fx.shape(0));
    // As the reader takes a file's header: the rate is 1 / XSCALE rounded to a Real.
    samples.abtast_frequenz = Real::from(checked_div(1.0L, static_cast<Extended>(sampling_interval)));
    samples.start_zeit = Real::from(static_cast<Extended>(start_time));
    RunInputs inputs;
    inputs.file_name = file_name;
    inputs.samples = &samples;
    // The empty path leaves the filename of a FileError at None; file_name reaches the run through
    // inputs alone.
    return run(parameters, inputs, {});
}

Recording read_recording(const py::object& file, std::optional<int> asked_channels)
{
    const std::string path = file_path(file);
    // Settled before the file's values are read; the number divides them into blocks further down.
    const int channels = recording_channel_count(path, asked_channels);
    // Serves the reading only and ends with this function; the Recording keeps copies of the
    // blocks.
    auto s = make_evaluation_state();
    const char separator = separator_at_call();
    with_file_errors(path, [&] {
        // The order of these two objects matters. They end in reverse, so the separator is given
        // up before the interpreter's lock is taken back. The other way round, a thread could wait
        // for the interpreter while holding a separator that another thread, holding the
        // interpreter, waits for.
        py::gil_scoped_release unlocked;
        const HeldSeparator held(separator);
        datei_einlesen(*s, path);
    });
    Recording r;
    r.path = path;
    // The reader's rate is 1 / XSCALE rounded to a Real; the interval given here turns back
    // into exactly that rate when it is evaluated.
    r.sampling_interval = static_cast<double>(1.0L / s->abtast_frequenz.value());
    r.start_time = static_cast<double>(s->start_zeit.value());
    // The values stand channel after channel, each channel a block of the same length.
    const Integer d = s->anzahl_werte / channels;
    // With 3000 values in 3 channels d is 1000, and c = 1 copies the values 1000 to 1999, counted
    // from 0.
    for (Integer c = 0; c < channels; ++c) {
        FloatArray channel(d);
        // The index is widened before the multiplication, so the offset is computed in the width
        // of a pointer difference rather than in Integer.
        std::copy(s->messwerte.begin() + static_cast<std::ptrdiff_t>(c) * d,
                  s->messwerte.begin() + static_cast<std::ptrdiff_t>(c + 1) * d, channel.mutable_data());
        r.channels.append(channel);
    }
    return r;
}

// The class values: the first component's stand in column 1 rising with i, the second
// component's in row 1 falling with j.
FloatArray classes(const Result& r, bool first)
{
    const EvaluationState& s = *r.state;
    const Integer n = r.extent.size;
    const Integer k = r.extent.classes;
    FloatArray a(k);
    float* out = a.mutable_data();
    // With k = 3 and n = 4 the first component reads (2,1), (3,1), (4,1) and the second reads
    // (1,4), (1,3), (1,2). Reading row 1 backwards makes its falling values come out rising.
    for (Integer i = 0; i < k; ++i)
        out[i] = first ? s.dichte_matrix(i + 2, 1) : s.dichte_matrix(1, n - i);
    return a;
}

void write_result(const Result& r, const py::object& file, const std::string& layout, bool normalised,
                  bool write_record)
{
    const std::string path = file_path(file);
    // This test and that of the layout stand before the writing, so a refused call leaves an
    // existing file as it was.
    if (write_record && !r.record)
        throw py::value_error(no_record_text);
    const EvaluationState& s = *r.state;
    // Matters to the text layouts only: the CSV table is written from the state and holds both
    // matrices, whatever normalised says.
    const DensityMatrix& m = normalised ? s.dichte_matrix_normiert : s.dichte_matrix;
    // For "csv" the value stays unused, since the writing below tests the layout's name again.
    ExportLayout chosen{};
    if (layout == "mlg")
        chosen = ExportLayout::value_triples;
    else if (layout == "mmm")
        chosen = ExportLayout::with_legend;
    else if (layout == "mmo")
        chosen = ExportLayout::without_legend;
    else if (layout != "csv")
        throw py::value_error("layout must be \"mlg\", \"mmm\", \"mmo\" or \"csv\", not \"" + layout + "\"");
    // Read while the interpreter's lock is still held; the lambda below releases it.
    const char separator = separator_at_call();
    with_file_errors(path, [&] {
        py::gil_scoped_release unlocked;
        const HeldSeparator held(separator);
        if (layout == "csv")
            write_csv(path, s);
        else
            write_export(path, chosen, m, s.matrix_groesse);
        // Follows the writing, so an output whose writing threw is not noted. It is noted without
        // write_record as well, which lets a later call with record=True name the earlier files.
        if (r.record)
            note_output(*r.record, layout, path, normalised, write_record);
    });
}

}  // namespace

// Both classes are registered before the functions that return them, so that pybind11 writes their
// Python names into the functions' signatures.
void bind_evaluation(py::module_& m)
{
    // No constructor is bound, so Python gets a Recording from read_measurement only. The
    // attributes cannot be replaced, but the list in channels can be changed in place, which is
    // why evaluate checks it anew.
    py::class_<Recording>(m, "Recording", R"(A measurement file as the program reads it.

channels           list of float32 arrays, one per channel ("Kanal"), as the reader
                   splits the file's values into equal blocks
sampling_interval  the time between two samples in s (the header's XSCALE)
start_time         the time of the first sample in s (the header's XOFFSET)
path               the file's name as given)")
        .def_readonly("channels", &Recording::channels)
        .def_readonly("sampling_interval", &Recording::sampling_interval)
        .def_readonly("start_time", &Recording::start_time)
        .def_property_readonly("path", [](const Recording& r) { return shown_path(r.path); })
        .def("__repr__", [](const Recording& r) {
            // The test for an empty list keeps channels[0] from failing: such a recording shows as
            // "0 channels of 0 samples".
            return "<vordalix.Recording " + py::repr(shown_path(r.path)).cast<std::string>() + ", "
                   + std::to_string(r.channels.size()) + " channels of "
                   + std::to_string(r.channels.empty() ? 0 : r.channels[0].cast<FloatArray>().shape(0)) + " samples>";
        });

    py::class_<Result> result(m, "Result", R"(The result of an evaluation: the density matrix ("Dichtematrix").

counts             float32 (k, k): the force pairs counted in each cell; [i, j] is class i
                   of the first component and class j of the second, both rising (the
                   orientation of the CSV file)
percent            float32 (k, k): the same cells in per cent of the evaluated pairs, cut
                   to two decimals ("normierte Dichtematrix")
classes_1          float32 (k,): the class values of the first component in N, rising
classes_2          float32 (k,): the class values of the second component in N, rising
points_per_channel the samples per channel of the file ("Datenpunkte pro Kanal")
evaluated_points   the samples evaluated, the measuring duration times the sampling rate
                   ("Meßpunkte pro Kanal")
uncounted          the evaluated force pairs that no cell took: outside the range or
                   between two classes
recordings         the recordings summed into it (1 for one evaluation)
edges_1, edges_2   float64 (k + 1,): the class edges as numpy.histogram2d gives them

counts, percent, edges_1 and edges_2 are read-only arrays the result keeps: the same
array on every access. Results pickle; two are equal when their classes, counts and
figures are; a + b and sum(results) add results of the same classes.)");
    // Both class arrays are built anew at every access, so changing one in Python does not reach
    // the result.
    result.def_property_readonly("classes_1", [](const Result& r) { return classes(r, true); })
        .def_property_readonly("classes_2", [](const Result& r) { return classes(r, false); })
        .def_readonly("points_per_channel", &Result::points_per_channel)
        .def_readonly("evaluated_points", &Result::evaluated_points)
        .def_property_readonly("uncounted", [](const Result& r) { return r.state->uncounted_pairs; })
        .def(
            "record",
            [](const Result& r) {
                // A result may lack a record; asking for it is then a ValueError, as in
                // write_result.
                if (!r.record)
                    throw py::value_error(no_record_text);
                return record_dict(*r.record);
            },
            R"(The record of the evaluation as a dict, as vordalix-cli --record writes it: program, version,
time, input (name, size, sha256; for arrays the bytes of fx and fy as float32), channels,
every parameter as the parameter file writes it, language, decimal separator, options,
the outputs written through this result with their SHA-256, and the counts.)")
        .def("write", &write_result, py::arg("path"), py::arg("layout"), py::arg("normalised") = false,
             py::arg("record") = false,
             R"(Writes the density matrix to path in a layout of vordalix-cli, byte for byte as it writes it:
"mlg" value triples, "mmm" the matrix with its class values, "mmo" the bare matrix
(counts, or per cent with normalised=True, as vordalix-cli --normalised), "csv" the CSV
table (counts and per cent). The text layouts take the decimal separator of the environment
as it is at the call (LC_ALL, then LC_NUMERIC, then LANG: "de_DE.UTF-8" a comma, "C.UTF-8"
a point); the CSV table always has points. An existing file is replaced only once the new
one is complete. With record=True the record of the result (see record()) is written beside
it as <stem>.vordalix.json, naming every output written through this result so far.)")
        .def("__repr__", [](const Result& r) {
            const Integer k = r.extent.classes;
            return "<vordalix.Result " + std::to_string(k) + " x " + std::to_string(k) + " classes, "
                   + std::to_string(r.evaluated_points) + " pairs evaluated>";
        });
    bind_result_series(m, result);

    m.def("read_measurement", &read_recording, py::arg("path"), py::arg("channels") = py::none(),
          "Reads a measurement file of the dynamometer's text format as the program reads it, split into the "
          "channel blocks its header names (\"CHANNELS = 3\"); channels gives the number of channels of a file "
          "whose header names none (the boxes CheckBox1 .. CheckBox4; 2 when not given). Raises ValueError when "
          "channels differs from the header.");
    // One function for two kinds of source: a Recording is recognised by its type, and anything
    // else is taken as a path by file_path.
    m.def(
        "evaluate",
        [](const py::object& source, const ParameterSet& parameters) {
            if (py::isinstance<Recording>(source)) {
                const auto& r = source.cast<const Recording&>();
                // Guards the access to channels[0] and channels[1] below.
                if (r.channels.size() < 2)
                    throw py::value_error("the recording has fewer than two channels");
                check_recording_channels(r.channels.size(), parameters);
                // evaluate_samples makes the same check, but its message would speak of fx and fy,
                // which the caller of a Recording never passed.
                check_samples_present(py::len(r.channels[0]), "the recording's channels");
                // The casts yield temporary FloatArrays that live until the call returns, as the
                // pointers taken from them require. An entry that already is a contiguous float32
                // array is shared, not copied.
                return evaluate_samples(r.channels[0].cast<FloatArray>(), r.channels[1].cast<FloatArray>(), parameters,
                                        r.sampling_interval, r.start_time, r.path);
            }
            return evaluate_file(file_path(source), parameters);
        },
        py::arg("path_or_recording"), py::arg("parameters"),
        "Evaluates a measurement file (a path) as the window does after \"OK\", or the first two channels of a "
        "Recording, which must hold as many channels as the parameters' boxes tick (else ValueError). Raises "
        "vordalix.Error with the program's message when the run refuses.");
    // Passes an empty file name, as the arrays come from no file.
    m.def(
        "evaluate_forces",
        [](const FloatArray& fx, const FloatArray& fy, const ParameterSet& parameters, double sampling_interval,
           double start_time) { return evaluate_samples(fx, fy, parameters, sampling_interval, start_time, {}); },
        py::arg("fx"), py::arg("fy"), py::arg("parameters"), py::arg("sampling_interval"), py::arg("start_time") = 0.0,
        "Evaluates two sample arrays standing for a file's first two channels (each sample is multiplied by its "
        "gain kx or ky to a force in N, as a file's values are; forces already in N take kx = ky = 1), "
        "sampling_interval seconds apart, the first at start_time. Contiguous float32 arrays are read in "
        "place; others are converted to float32. Raises ValueError for arrays of unequal length, NaN or "
        "infinite samples and a sampling_interval not above 0.");
}

}  // namespace vordalix::python
