// SPDX-License-Identifier: MIT
#include "state/program_identity.h"

#include "state/language.h"

namespace vordalix {

// Gives the version compiled in as VORDALIX_VERSION, and "de" for German messages, "en" for any
// other language.
const char* program_version() { return VORDALIX_VERSION; }

std::string messages_language_code() { return messages_language() == Language::german ? "de" : "en"; }

}  // namespace vordalix
