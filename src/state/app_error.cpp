// SPDX-License-Identifier: MIT
#include "state/app_error.h"

#include <cerrno>

namespace vordalix {

namespace {

// The numbers above it stand for a system error number that equals a named error's
// number (EIO is 5): its text names the errno, never the named error.
constexpr int system_error_base = 1000;

}  // namespace

std::string io_error_text(int number)
{
    switch (number) {
    case 2: return message_text::file_not_found();
    case 3: return message_text::invalid_file_name();
    case 4: return message_text::too_many_open_files();
    case 5: return message_text::access_denied();
    case 100: return message_text::read_beyond_end();
    case 101: return message_text::disk_full();
    case 106: return message_text::invalid_numeric_input();
    default:
        if (number > system_error_base)
            return message_text::system_io_error(number - system_error_base);
        return message_text::other_io_error(number);
    }
}

int errno_of_io_error_number(int number)
{
    switch (number) {
    case 2: return ENOENT;
    case 3: return EINVAL;
    case 4: return EMFILE;
    case 5: return EACCES;
    case 101: return ENOSPC;
    default: return number > system_error_base ? number - system_error_base : 0;
    }
}

int io_error_number_from_errno(int err)
{
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    default:
        // Keep the system's number; one that would read as a named error above (EIO is 5)
        // gets a number of its own whose text names it as the system's errno.
        switch (err) {
        case 3:
        case 4:
        case 5:
        case 100:
        case 101:
        case 106: return system_error_base + err;
        default: return err;
        }
    }
}

void throw_io_error(int number) { throw IoError(number); }

void throw_io_error(int number, int err) { throw IoError(number, err); }

void throw_io_error_from_errno(int err)
{
    // A loop of links is no invalid name: say what it is.
    if (err == ELOOP)
        throw IoError(3, ELOOP, message_text::link_loop(), ErrorKind::input_output);
    throw IoError(io_error_number_from_errno(err), err);
}

}  // namespace vordalix
