// SPDX-License-Identifier: MIT
#include "state/app_error.h"

#include <cerrno>

namespace vordalix {

namespace {

// A path that runs through more links than the system follows (ELOOP).
constexpr const char* link_loop_text = "Zu viele Ebenen symbolischer Verknüpfungen";

}  // namespace

std::string io_error_text(int number)
{
    switch (number) {
    case 2: return "Datei nicht gefunden";
    case 3: return "Ungültiger Dateiname";
    case 4: return "Zu viele Dateien geöffnet";
    case 5: return "Dateizugriff verweigert";
    case 100: return "Lesen nach Dateiende (EOF)";
    case 101: return "Kapazität der Diskette/Festplatte erschöpft";
    case 106: return "Ungültige numerische Eingabe";
    default: return "I/O-Fehler " + std::to_string(number);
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
        // Keep the system's number, but never let it read as one of the named errors above.
        switch (err) {
        case 3:
        case 4:
        case 5:
        case 100:
        case 101:
        case 106: return 1000 + err;
        default: return err;
        }
    }
}

void throw_io_error(int number) { throw IoError(number); }

void throw_io_error_from_errno(int err)
{
    // A loop of links is no invalid name: say what it is.
    if (err == ELOOP)
        throw AppError(link_loop_text);
    throw_io_error(io_error_number_from_errno(err));
}

}  // namespace vordalix
