// SPDX-License-Identifier: MIT
#pragma once
// The reader of a measurement file (the dynamometer's text format): the sampling rate
// and start time from the header, every value of the data section into messwerte, and
// the per-channel counts derived from them. No window: the caller passes the chosen
// file name and the channel boxes in and shows the returned counts.
#include <optional>
#include <string>
#include <string_view>

#include "import/message_texts.h"
#include "state/evaluation_state.h"
#include "platform/progress.h"
#include "state/line_stream.h"

namespace vordalix {

// Reads the file: messdatei (the name) and datei_stamm, abtast_frequenz, start_zeit,
// then anzahl_werte and messwerte. The file is read in pieces, once; memory stays bounded
// whatever it holds.
// Errors raise AppError with the user's text; the state keeps what was written up to
// then, in this order:
//   abtast_frequenz := 1 / the value of the first line starting "XSCALE =",
//   start_zeit := the value of the first line starting "XOFFSET =",
//   anzahl_werte := 0, then every value after the first line "DATAVAL" into messwerte.
// A file that is not a regular file (a pipe, a device) is refused without waiting.
// A long file (more values than the state's first room) reports its reading to
// progress, which may cancel it (WorkCancelled).
void datei_einlesen(EvaluationState& s, const std::string& file_name, WorkProgress* progress = nullptr);

// Makes file_name the state's measurement file: messdatei and datei_stamm, from which every
// result's name and the figure's title come. datei_einlesen begins with it; a run on samples
// given in memory names its source with it.
void take_measurement_file_name(EvaluationState& s, const std::string& file_name);

// The same reading over lines from any source, and over bytes already in memory.
void read_measurement_file(EvaluationState& s, LineStream& lines, WorkProgress* progress = nullptr);
void read_measurement_bytes(EvaluationState& s, std::string_view file);

// The text of the first header line (before the first "DATAVAL") that starts with key, as
// the reader takes "XSCALE =": from the second character after the key to the end of the
// line. None when no header line starts with key.
std::optional<std::string> header_line_text(LineStream& lines, std::string_view key);

// The number of channel blocks the channel boxes give: 2, 3 or 4 (channels 1 and 2 and
// those of 3 and 4 present).
Integer channel_block_count(const Channels& k);

// anzahl_datenpunkte_pro_kanal := anzahl_werte / number of channels present, left as it
// is unless channels 1 and 2 are both present. Returns it (shown in Memo1).
Integer anzahl_datenpunkte_pro_kanal_berechnen(EvaluationState& s, const Channels& k);

// anzahl_messpunkte_pro_kanal := integer part of Tmess × abtast_frequenz. Returns it
// (shown in Memo2).
Integer anzahl_messpunkte_pro_kanal_berechnen(EvaluationState& s);

// A header value too large for the program: "Überlauf bei Gleitkomma-Operation: XSCALE =
// '1e400' ist zu groß".
std::string header_overflow_text(std::string_view key, const std::string& value);

// The text shown for a file that gives no sample per channel (the division by zero of the
// ratio) with its cause: the file holds fewer values than channels.
std::string explained_too_few_values(const std::string& shown, Integer values, Integer channels);

}  // namespace vordalix
