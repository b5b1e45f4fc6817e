// SPDX-License-Identifier: MIT
#pragma once
// The one exception type of the program: it carries the German text the user sees.
#include <stdexcept>
#include <string>

#include "state/message_texts.h"

namespace vordalix {

class AppError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input/output errors carry the numbered texts the user knows from the platform.
std::string io_error_text(int number);

// An input/output error: the numbered text, and the number for callers that tell the
// file system's errors from the others (the Python module raises them as OSError).
class IoError : public AppError {
public:
    explicit IoError(int number) : AppError(io_error_text(number)), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};
// Maps an errno value onto the numbered input/output errors.
int io_error_number_from_errno(int err);
[[noreturn]] void throw_io_error(int number);
[[noreturn]] void throw_io_error_from_errno(int err);

}  // namespace vordalix
