// SPDX-License-Identifier: MIT
#pragma once
// The texts of the refusals of a measurement file the reader cannot take. The manual's
// chapter of messages lists every text of this file.
#include <string>

#include "state/message_texts.h"
#include "state/translation.h"

namespace vordalix::message_text {

inline const char* xscale_missing() { return translated("Die Meßdatei enthält keine Zeile \"XSCALE =\""); }
inline const char* xoffset_missing() { return translated("Die Meßdatei enthält keine Zeile \"XOFFSET =\""); }
inline const char* dataval_missing() { return translated("Die Meßdatei enthält keine Zeile \"DATAVAL\""); }
// Added to a missing header line's text when the file is no 8-bit text.
inline const char* utf8_bom_note()
{
    return translated(
        "; die Datei beginnt mit einer UTF-8-Bytereihenfolgemarke (BOM), erwartet wird 8-Bit-Text ohne sie");
}
inline const char* utf16_note() { return translated("; die Datei ist UTF-16-Text, erwartet wird 8-Bit-Text"); }
inline const char* too_many_values()
{
    return translated(
        "Die Meßdatei enthält mehr als 67108864 Meßwerte; es können höchstens 67108864 Meßwerte eingelesen werden "
        "(16777216 je Kanal bei vier Kanälen)");
}

// A header value too large for the program; shown_value as quoted_input shows it.
inline std::string header_out_of_range(const std::string& key, const std::string& shown_value)
{
    return formatted("%1$s: %2$s '%3$s' liegt außerhalb des Zahlenbereichs", {overflow(), key, shown_value});
}

// A file that gives no sample per channel, with its cause after the text shown for it.
inline std::string too_few_values(const std::string& shown, long long values, long long channels)
{
    return formatted("%1$s: die Meßdatei enthält zu wenige Meßwerte: %2$s bei %3$s Kanälen, mindestens %3$s sind nötig",
                     {shown, std::to_string(values), std::to_string(channels)});
}

}  // namespace vordalix::message_text
