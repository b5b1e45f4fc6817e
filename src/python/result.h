// SPDX-License-Identifier: MIT
#pragma once
// vordalix.Result, shared by the evaluation's bindings and those of series of results
// (their sum, pickling and the arrays a numpy user reads).
#include <pybind11/pybind11.h>

#include <memory>
#include <string>

#include "python/bindings.h"
#include "run/evaluation_run.h"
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
};

// A run without the interpreter's lock: its state and outcome, for finish_run.
struct UnlockedRun {
    std::shared_ptr<EvaluationState> state;
    RunOutcome outcome;
};

// The run of the window with the loaded parameters, as vordalix-cli runs a file; called
// without the interpreter's lock. Raises no Python error.
UnlockedRun run_unlocked(const ParameterSet& parameters, RunInputs inputs);

// The result of a run, with the interpreter's lock: a refusal is raised with the run's
// text, an input/output error as vordalix.FileError naming path.
Result finish_run(UnlockedRun run, const std::string& path);

// Binds Result's arrays, edges, equality, sum and pickling, and vordalix.evaluate_many.
void bind_result_series(pybind11::module_& m, pybind11::class_<Result>& cls);

}  // namespace vordalix::python
