// SPDX-License-Identifier: MIT
#pragma once
// Errors of a step on one file, named as every front end names a file's errors.
#include <string_view>

#include "state/app_error.h"
#include "state/quoted_input.h"

namespace vordalix {

// Runs step on file; an input/output error it raises comes back with the file's name in
// front of its text (file_message) and its number kept, so that a box that says
// "Dateizugriff verweigert" also says where.
template <class Step>
decltype(auto) naming_file_errors(std::string_view file, Step&& step)
{
    try {
        return step();
    } catch (const IoError& e) {
        if (e.kind() == ErrorKind::file_refused)
            throw;
        throw IoError(e.number(), e.system_errno(), file_message(file, e.what()), ErrorKind::input_output);
    }
}

}  // namespace vordalix
