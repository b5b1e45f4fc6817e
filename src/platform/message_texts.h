// SPDX-License-Identifier: MIT
#pragma once
// The texts of the errors no handler foresees, which the error box and the command line
// show. The manual's chapter of messages lists every text of this file.
namespace vordalix::message_text {

inline constexpr const char* out_of_memory = "Zu wenig Arbeitsspeicher";
inline constexpr const char* unknown_error = "Unbekannter Fehler";

}  // namespace vordalix::message_text
