// SPDX-License-Identifier: MIT
#pragma once
// The texts of the errors no handler foresees, which the error box and the command line
// show. The manual's chapter of messages lists every text of this file.
#include "state/translation.h"

namespace vordalix::message_text {

inline const char* out_of_memory() { return translated("Zu wenig Arbeitsspeicher"); }
inline const char* unknown_error() { return translated("Unbekannter Fehler"); }

}  // namespace vordalix::message_text
