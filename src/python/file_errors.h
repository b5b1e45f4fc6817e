// SPDX-License-Identifier: MIT
#pragma once
// Runs a step on a named file: the file system's errors leave it as vordalix.FileError
// naming the file, the others as the module's translator raises them.
#include <string>

#include "python/bindings.h"
#include "state/app_error.h"

namespace vordalix::python {

template <class Step>
void with_file_errors(const std::string& path, Step&& step)
{
    try {
        step();
    } catch (const IoError& e) {
        raise_system_file_error(e.system_errno(), e.what(), path);
    }
}

}  // namespace vordalix::python
