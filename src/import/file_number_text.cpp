// SPDX-License-Identifier: MIT
#include "import/file_number_text.h"

#include <string>

#include "state/number_text.h"

namespace vordalix {

// Works on its own copy because the separator conversion edits in place; the caller's view stays
// unchanged.
bool slow_file_text_to_real(std::string_view text, Extended& value)
{
    std::string converted(text);
    punkt_in_komma_umwandeln(converted);
    return try_text_to_real(converted, value);
}

}  // namespace vordalix
