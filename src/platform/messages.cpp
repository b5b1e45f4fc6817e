// SPDX-License-Identifier: MIT
#include "platform/messages.h"

namespace vordalix {

// Picks the fixed caption by kind; the returned literals outlive any caller.
const char* message_caption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::error: return "Fehler";
    case MessageKind::warning: return "Warnung";
    case MessageKind::information: return "Information";
    case MessageKind::confirmation: return "Bestätigen";
    }
    // Only a value outside the enumerators gets here: empty, not null.
    return "";
}

}  // namespace vordalix
