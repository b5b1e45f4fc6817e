// SPDX-License-Identifier: MIT
#pragma once
// The texts of the refusals of a measurement file the reader cannot take. The manual's
// chapter of messages lists every text of this file.
#include <string>

#include "state/message_texts.h"

namespace vordalix::message_text {

inline constexpr const char* xscale_missing = "Die Meßdatei enthält keine Zeile \"XSCALE =\"";
inline constexpr const char* xoffset_missing = "Die Meßdatei enthält keine Zeile \"XOFFSET =\"";
inline constexpr const char* dataval_missing = "Die Meßdatei enthält keine Zeile \"DATAVAL\"";
// Added to a missing header line's text when the file is no 8-bit text.
inline constexpr const char* utf8_bom_note =
    "; die Datei beginnt mit einer UTF-8-Bytereihenfolgemarke (BOM), erwartet wird 8-Bit-Text ohne sie";
inline constexpr const char* utf16_note = "; die Datei ist UTF-16-Text, erwartet wird 8-Bit-Text";
inline constexpr const char* too_many_values =
    "Die Meßdatei enthält mehr als 67108864 Meßwerte; es können höchstens 67108864 Meßwerte eingelesen werden "
    "(16777216 je Kanal bei vier Kanälen)";

// A header value too large for the program; shown_value as quoted_input shows it.
inline std::string header_out_of_range(const std::string& key, const std::string& shown_value)
{
    return std::string(overflow) + ": " + key + " '" + shown_value + "' liegt außerhalb des Zahlenbereichs";
}

// A file that gives no sample per channel, with its cause after the text shown for it.
inline std::string too_few_values(const std::string& shown, long long values, long long channels)
{
    return shown + ": die Meßdatei enthält zu wenige Meßwerte: " + std::to_string(values) + " bei "
           + std::to_string(channels) + " Kanälen, mindestens " + std::to_string(channels) + " sind nötig";
}

}  // namespace vordalix::message_text
