#include "platform/messages.h"

namespace vordalix {

const char* message_caption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::fehler: return "Fehler";
    case MessageKind::warnung: return "Warnung";
    case MessageKind::information: return "Information";
    case MessageKind::bestaetigen: return "Bestätigen";
    }
    return "";
}

}  // namespace vordalix
