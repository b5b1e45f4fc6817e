// SPDX-License-Identifier: MIT
#pragma once
// The record of a Python evaluation: Result.record() and Result.write(..., record=True)
// give the record vordalix-cli --record writes, for the outputs written through the result.
#include <pybind11/pybind11.h>

#include <memory>
#include <string>

#include "run/run_record.h"

namespace vordalix::python {

// The record of a completed run on a file (its size and SHA-256 read from it) or on
// samples (the input named as given, its bytes those of the two float32 arrays, fx then
// fy, in the machine's order). Without the interpreter's lock.
std::shared_ptr<RunRecord> python_run_record(const RunInputs& inputs, const EvaluationState& s,
                                             const ParameterForm& form, const RunOutcome& outcome);

// An output written through the result: noted in the record with its SHA-256 read back
// from path; with write_record the record is then written beside it, as
// <stem>.vordalix.json, replacing a file only once the new one is complete.
void note_output(RunRecord& record, const std::string& kind, const std::string& path, bool normalised,
                 bool write_record);

// The record as a dict, as json.loads reads the record's file.
pybind11::object record_dict(const RunRecord& record);

}  // namespace vordalix::python
