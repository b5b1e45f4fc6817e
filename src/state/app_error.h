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

// The system's error number (errno) a numbered input/output error stands for where the
// program raises it without one: 2 ENOENT, 3 EINVAL, 4 EMFILE, 5 EACCES, 101 ENOSPC; 0 for
// the others.
int errno_of_io_error_number(int number);

// An input/output error: the numbered text, the number, and the system's error number
// that caused it, for callers that tell the file system's errors from the others (the
// Python module raises them as OSError with the true errno).
class IoError : public AppError {
public:
    explicit IoError(int number) : IoError(number, errno_of_io_error_number(number)) {}
    IoError(int number, int system_errno)
        : IoError(number, system_errno, io_error_text(number), ErrorKind::input_output)
    {}
    // The same error told with more: the file it concerns in front of the numbered text
    // (input_output), or a text that names the file and its true cause (file_refused: a
    // folder or a socket as the target), which nobody names again.
    IoError(int number, int system_errno, const std::string& text, ErrorKind kind)
        : AppError(text, kind), number_(number), system_errno_(system_errno)
    {}
    int number() const { return number_; }
    // The system's error number, 0 where none is known.
    int system_errno() const { return system_errno_; }

private:
    int number_;
    int system_errno_;
};
// Maps an errno value onto the numbered input/output errors.
int io_error_number_from_errno(int err);
[[noreturn]] void throw_io_error(int number);
// The numbered error of err, carrying err as its system error number.
[[noreturn]] void throw_io_error_from_errno(int err);
// The numbered error given, carrying err (a folder that does not exist is error 3, ENOENT).
[[noreturn]] void throw_io_error(int number, int err);

}  // namespace vordalix
