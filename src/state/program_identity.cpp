// SPDX-License-Identifier: MIT
#include "state/program_identity.h"

namespace vordalix {

const char* program_version() { return VORDALIX_VERSION; }

// The messages are German; a translation of them answers its own language here.
std::string messages_language() { return "de"; }

}  // namespace vordalix
