#pragma once
// What long work shows while it goes: a progress bar that is started with a maximum and
// then stepped by one. The one progress interface of the run and the export.
#include "state/storage_types.h"

namespace vordalix {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(Integer max) = 0;
    virtual void step() = 0;
};

}  // namespace vordalix
