#pragma once
// What a long computation shows while it goes: a progress bar that is shown with a
// maximum and then stepped by one.
#include "state/storage_types.h"

namespace vordalix {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void zeigen(Integer max) = 0;
    virtual void schritt() = 0;
};

}  // namespace vordalix
