#pragma once
// The one exception type of the program: it carries the German text the user sees.
#include <stdexcept>
#include <string>

namespace vordalix {

class AppError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
[[noreturn]] void throw_io_error_from_errno(int err);

}  // namespace vordalix
