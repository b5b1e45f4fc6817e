// SPDX-License-Identifier: MIT
#pragma once
// vordalix.Result, shared by the evaluation's bindings and those of series of results
// (their sum, pickling and the arrays a numpy user reads).
#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <string>

#include "python/bindings.h"
#include "run/evaluation_run.h"
#include "run/run_record.h"
#include "state/app_error.h"
#include "state/evaluation_state.h"

namespace vordalix::python {

// The state a run left (or one made from summed counts), with the counts and the classes
// of its outcome; the arrays are formed from it, the files written from it. The arrays a
// numpy user reads are made once, at the first access, read-only, and kept with the result.
struct Result {
    std::shared_ptr<EvaluationState> state;
    Integer points_per_channel = 0;
    Integer evaluated_points = 0;
    MatrixExtent extent;
    Integer recordings = 1;  // the recordings summed into it
    pybind11::object counts, percent, edges_1, edges_2;
    // What made the result, and the outputs written through it; none for a sum of
    // results or one unpickled (which name no one input).
    std::shared_ptr<RunRecord> record;
};

// Why record() and write(record=True) refuse a result without a record.
inline constexpr const char* no_record_text =
    "this result has no record: only the result of one evaluation has one, not a sum of results or an unpickled result";

// A run without the interpreter's lock: its state, outcome and record (or the error that
// kept the record from being made), for finish_run.
struct UnlockedRun {
    std::shared_ptr<EvaluationState> state;
    RunOutcome outcome;
    std::shared_ptr<RunRecord> record;
    std::optional<IoError> record_error;
};

// The run of the window with the loaded parameters, as vordalix-cli runs a file, with the
// decimal separator given (the environment's when the call began); called without the
// interpreter's lock. Raises no Python error.
UnlockedRun run_unlocked(const ParameterSet& parameters, RunInputs inputs, char separator);

// The result of a run, with the interpreter's lock: a refusal is raised with the run's
// text, an input/output error as vordalix.FileError naming path.
Result finish_run(UnlockedRun run, const std::string& path);

// Binds Result's arrays, edges, equality, sum and pickling, and vordalix.evaluate_many.
void bind_result_series(pybind11::module_& m, pybind11::class_<Result>& cls);

}  // namespace vordalix::python
