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
    IoError(int number, int system_errno) : IoError(number, system_errno, io_error_text(number)) {}
    // An error whose text says more than the numbered one (a folder as the target).
    IoError(int number, int system_errno, const std::string& text)
        : AppError(text), number_(number), system_errno_(system_errno)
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
