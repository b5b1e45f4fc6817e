// SPDX-License-Identifier: MIT
#pragma once
// What long work shows while it goes. Progress: a bar that is started with a maximum and
// then stepped by one (the counting of the run and the export). WorkProgress: the
// reading and rotating of a long recording, which the user may cancel.
#include <cstdint>

#include "state/translation.h"
#include "state/storage_types.h"

namespace vordalix {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(Integer max) = 0;
    virtual void step() = 0;
};

enum class WorkStage { reading, rotating };

class WorkProgress {
public:
    virtual ~WorkProgress() = default;
    // done of total units of the stage are finished (done == total ends the stage).
    // False when the user cancelled: the work then raises WorkCancelled.
    virtual bool advance(WorkStage stage, std::int64_t done, std::int64_t total) = 0;
};

// The label of the progress window of a stage.
inline const char* work_stage_text(WorkStage stage)
{
    return stage == WorkStage::reading ? translated("Die Meßdatei wird gelesen …")
                                       : translated("Die Kräfte werden gedreht …");
}

// Raised when the user cancels long work. Not an error: no box is shown, and the run
// puts back what it had changed of the results the user sees.
struct WorkCancelled {};

// Calls progress every stride units of long work: the work asks with the unit done, and
// only one unit in stride pays for more than a compare.
class WorkReporter {
public:
    static constexpr std::int64_t stride = 65536;
    WorkReporter(WorkProgress* progress, WorkStage stage, std::int64_t total)
        : progress_(progress), stage_(stage), total_(total)
    {}
    void report(std::int64_t done) const
    {
        if (progress_ != nullptr && !progress_->advance(stage_, done, total_))
            throw WorkCancelled{};
    }

private:
    WorkProgress* progress_;
    WorkStage stage_;
    std::int64_t total_;
};

}  // namespace vordalix
