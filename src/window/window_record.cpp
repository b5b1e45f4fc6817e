// SPDX-License-Identifier: MIT
#include "window/window_record.h"

#include "state/app_error.h"
#include "state/sha256.h"
#include "state/text_file.h"

namespace vordalix {

// Keeps the record of one run in record_, which is empty when there is nothing to offer. start
// fills it, saved and figure_settings amend it and do nothing without one, and write turns a copy
// of it into JSON. Output files are hashed only in write, not when they are saved.
void WindowRecord::start(RunRecord record)
{
    try {
        const FileFingerprint input = file_fingerprint(record.input_name);
        record.input_size = input.size;
        record.input_sha256 = input.sha256;
    } catch (const AppError&) {
        // The run has read the file; one gone since leaves no record to offer.
        record_.reset();
        return;
    }
    record_ = std::move(record);
}

std::optional<std::int64_t> WindowRecord::time() const
{
    return record_ ? std::optional<std::int64_t>(record_->time) : std::nullopt;
}

void WindowRecord::saved(OutputKind kind, const std::string& name)
{
    if (!record_)
        return;
    // The kind is the extension from its second character on; the digest stays empty until write.
    const RecordedOutput entry{output_kind_info(kind).extension + 1, name, {}};
    for (RecordedOutput& o : record_->outputs)
        if (o.name == name) {
            // Saving a, b and then a again leaves two entries, with a still first.
            o = entry;
            return;
        }
    record_->outputs.push_back(entry);
}

void WindowRecord::figure_settings(Integer grey_levels, const std::string& labels, Language language)
{
    if (!record_)
        return;
    record_->grey_levels = grey_levels;
    record_->labels = labels;
    record_->figure_language = language == Language::german ? "de" : "en";
}

void WindowRecord::write(const std::string& path, bool normalised) const
{
    // Call only while active() holds, as record_ is dereferenced here. The outputs are rebuilt in
    // a copy, so an entry skipped now is tried again at the next write.
    RunRecord r = *record_;
    r.normalised = normalised;
    r.outputs.clear();
    for (const RecordedOutput& o : record_->outputs) {
        try {
            r.outputs.push_back({o.kind, o.name, file_fingerprint(o.name).sha256});
        } catch (const AppError&) {
            // Removed or replaced by something that is no file since it was saved.
        }
    }
    write_file_replacing(path, record_json(r));
}

}  // namespace vordalix
