// SPDX-License-Identifier: MIT
#pragma once
// The texts of the window's own message boxes: its menu commands, the table page, the
// diagram page's copy command and a drop of files. The manual's chapter of messages lists
// every text of this file.
#include <cstddef>
#include <string>

namespace vordalix::message_text {

// The text of "&Info...", and below it the program's version.
inline constexpr const char* info = "Programm zur Berechnung von Häufigkeitsverteilungen\nvon der Vordalix-Entwicklung";
inline std::string info_with_version(const std::string& version)
{
    return std::string(info) + "\n\nVersion " + version;
}
// "&Beenden": save the parameters? "&Ja", "&Nein", "Abbrechen".
inline constexpr const char* quit_question =
    "Möchten Sie die eingebenen Parameter beim Beenden des Programmes abspeichern?";

// Saving the figure or the table before the first run, and a figure of unknown kind.
inline constexpr const char* no_diagram = "Es gibt noch kein Dichtediagramm; zuerst eine Meßdatei auswerten";
inline constexpr const char* no_table = "Es gibt noch keine Dichtematrix; zuerst eine Meßdatei auswerten";
// Saving the record with no completed run (or after one that failed).
inline constexpr const char* no_record = "Es gibt kein Protokoll; zuerst eine Meßdatei vollständig auswerten";
inline constexpr const char* unknown_picture_format =
    "Das Diagramm kann nur als SVG (*.svg), PDF (*.pdf) oder PNG (*.png) gespeichert werden";

// Shown when the matrix size exceeds what the matrices hold (a loaded parameter file
// can set it): the table then shows the 201 × 201 cells that exist.
inline constexpr const char* table_cut =
    "Die Matrix hat mehr als 200 Klassen je Achse; die Tabelle zeigt nur die ersten 200";

// Several files dropped at once: only the first is evaluated; first is its visible name.
inline std::string several_files(std::size_t count, const std::string& first)
{
    return "Es wurden " + std::to_string(count) + " Dateien abgelegt; ausgewertet wird nur die erste: " + first;
}

// The error of the copy command without a diagram bitmap: "%s kann nicht zu  %s
// zugewiesen werden" (two blanks after "zu") with "nil" and "TClipboard".
inline std::string assignment_failed(const std::string& source, const std::string& target)
{
    return source + " kann nicht zu  " + target + " zugewiesen werden";
}
inline std::string no_clipboard_picture() { return assignment_failed("nil", "TClipboard"); }

}  // namespace vordalix::message_text
