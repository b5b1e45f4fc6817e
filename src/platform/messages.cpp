// SPDX-License-Identifier: MIT
#include "platform/messages.h"

#include "state/translation.h"

namespace vordalix {

// Captions go through translated() at each call. The switch has no default, so a compiler can warn
// of a new kind without a caption.
const char* message_caption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::error: return translated("Fehler");
    case MessageKind::warning: return translated("Warnung");
    case MessageKind::information: return translated("Information");
    case MessageKind::confirmation: return translated("Bestätigen");
    }
    return "";
}

}  // namespace vordalix
