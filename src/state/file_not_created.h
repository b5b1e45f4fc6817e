// SPDX-License-Identifier: MIT
#pragma once
// A file that could not be written, with the window's own text ("Kann Datei ... nicht
// erstellen") and, apart, the cause the file layer gave; the command line shows both.
#include <string>
#include <utility>

#include "state/app_error.h"

namespace vordalix {

class FileNotCreated : public AppError {
public:
    FileNotCreated(const std::string& text, std::string cause)
        : AppError(text, ErrorKind::file_not_created), cause_(std::move(cause))
    {}
    const std::string& cause() const { return cause_; }

private:
    std::string cause_;
};

}  // namespace vordalix
