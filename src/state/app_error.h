// SPDX-License-Identifier: MIT
#pragma once
// The one exception type of the program: it carries the German text the user sees and
// the kind of error the text tells, which code that reacts to an error asks instead of
// comparing texts.
#include <stdexcept>
#include <string>

#include "state/message_texts.h"

namespace vordalix {

enum class ErrorKind {
    other,             // told by its text alone
    division_by_zero,  // the floating-point errors
    invalid_operation,
    overflow,
    input_output,      // a numbered input/output error (IoError)
    conversion,        // a number text that does not read
    file_not_created,  // a result that could not be written (FileNotCreated)
    file_refused,      // a file not read or written for what it is (a folder, a pipe, a link); the text names it
    refused,           // input that would end the run later or give no result, refused before
};

class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string& text, ErrorKind kind = ErrorKind::other)
        : std::runtime_error(text), kind_(kind)
    {}
    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_;
};

// Input/output errors carry the numbered texts the user knows from the platform.
std::string io_error_text(int number);

// An input/output error: the numbered text, and the number for callers that tell the
// file system's errors from the others (the Python module raises them as OSError).
class IoError : public AppError {
public:
    explicit IoError(int number) : IoError(number, io_error_text(number)) {}
    // The same error told with more (the file it concerns).
    IoError(int number, const std::string& text) : AppError(text, ErrorKind::input_output), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};
// Maps an errno value onto the numbered input/output errors.
int io_error_number_from_errno(int err);
[[noreturn]] void throw_io_error(int number);
[[noreturn]] void throw_io_error_from_errno(int err);

}  // namespace vordalix
