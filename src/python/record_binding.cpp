// SPDX-License-Identifier: MIT
#include "python/record_binding.h"

#include "export/output_kinds.h"
#include "state/result_names.h"
#include "state/sha256.h"
#include "state/text_file.h"

namespace py = pybind11;

namespace vordalix::python {

// Builds the record of a run, keeps its list of outputs current and hands it to Python as a dict.
// python_run_record fingerprints the input once; note_output is then called after each output file
// is written, since it hashes the file on disk.
std::shared_ptr<RunRecord> python_run_record(const RunInputs& inputs, const EvaluationState& s,
                                             const ParameterForm& form, const RunOutcome& outcome)
{
    auto record = std::make_shared<RunRecord>(
        make_run_record("vordalix-python", record_time_now(), inputs, s, form, outcome));
    if (inputs.samples == nullptr) {
        const FileFingerprint input = file_fingerprint(inputs.file_name);
        record->input_size = input.size;
        record->input_sha256 = input.sha256;
    } else {
        // Bytes of one channel: 1000 samples of 4 bytes give 4000, and input_size becomes 8000.
        const std::size_t bytes = static_cast<std::size_t>(inputs.samples->count) * sizeof(Single);
        Sha256 hash;
        // The digest covers all of channel 1, then all of channel 2, not interleaved pairs.
        hash.update(std::string_view(reinterpret_cast<const char*>(inputs.samples->channel1), bytes));
        hash.update(std::string_view(reinterpret_cast<const char*>(inputs.samples->channel2), bytes));
        record->input_bytes = "float32 fx fy";
        record->input_size = 2 * bytes;
        record->input_sha256 = hash.hex_digest();
    }
    return record;
}

void note_output(RunRecord& record, const std::string& kind, const std::string& path, bool normalised,
                 bool write_record)
{
    const std::string digest = file_fingerprint(path).sha256;
    bool noted = false;
    for (RecordedOutput& o : record.outputs)
        if (o.name == path) {
            // Writing to the same path again replaces its entry, so the old digest does not
            // linger.
            o = {kind, path, digest};
            noted = true;
        }
    if (!noted)
        record.outputs.push_back({kind, path, digest});
    record.normalised = normalised;
    // Written last, so the saved record already contains this output.
    if (write_record)
        write_file_replacing(output_file_name(make_file_stem(path), OutputKind::record), record_json(record));
}

py::object record_dict(const RunRecord& record)
{
    return py::module_::import("json").attr("loads")(py::bytes(record_json(record)));
}

}  // namespace vordalix::python
