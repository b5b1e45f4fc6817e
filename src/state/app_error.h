#pragma once
// The one exception type of the program: it carries the German text the user sees.
#include <stdexcept>
#include <string>
#include <utility>

namespace vordalix {

class AppError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that could not be written, with the window's own text ("Kann Datei ... nicht
// erstellen") and, apart, the cause the file layer gave; the command line shows both.
class FileNotCreated : public AppError {
public:
    FileNotCreated(const std::string& text, std::string cause) : AppError(text), cause_(std::move(cause)) {}
    const std::string& cause() const { return cause_; }

private:
    std::string cause_;
};

namespace error_text {
inline constexpr const char* division_by_zero = "Gleitkommadivision durch Null";
inline constexpr const char* invalid_operation = "Fehler bei Gleitkomma-Operation";
inline constexpr const char* overflow = "Überlauf bei Gleitkomma-Operation";
}  // namespace error_text

// Input/output errors carry the numbered texts the user knows from the platform.
std::string io_error_text(int number);
// Maps an errno value onto the numbered input/output errors.
int io_error_number_from_errno(int err);
[[noreturn]] void throw_io_error(int number);
// A path that runs through more links than the system follows (ELOOP).
inline constexpr const char* link_loop_text = "Zu viele Ebenen symbolischer Verknüpfungen";
// Raises the numbered input/output error of errno, or the text of a link loop.
[[noreturn]] void throw_io_error_from_errno(int err);

}  // namespace vordalix
