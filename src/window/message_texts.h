// SPDX-License-Identifier: MIT
#pragma once
// The texts of the window's own message boxes: its menu commands, the table page, the
// diagram page's copy command and a drop of files. The manual's chapter of messages lists
// every text of this file.
#include <cstddef>
#include <string>

#include "state/translation.h"

namespace vordalix::message_text {

// The text of "&Info...".
inline const char* info()
{
    return translated("Programm zur Berechnung von Häufigkeitsverteilungen\nvon der Vordalix-Entwicklung");
}
inline std::string info_with_version(const std::string& version)
{
    return formatted("%1$s\n\nVersion %2$s", {info(), version});
}
// "&Beenden": save the parameters? "&Ja", "&Nein", "Abbrechen".
inline const char* quit_question()
{
    return translated("Möchten Sie die eingebenen Parameter beim Beenden des Programmes abspeichern?");
}

// Saving the figure or the table before the first run, and a figure of unknown kind.
inline const char* no_diagram()
{
    return translated("Es gibt noch kein Dichtediagramm; zuerst eine Meßdatei auswerten");
}
inline const char* no_table() { return translated("Es gibt noch keine Dichtematrix; zuerst eine Meßdatei auswerten"); }
inline const char* unknown_picture_format()
{
    return translated("Das Diagramm kann nur als SVG (*.svg), PDF (*.pdf) oder PNG (*.png) gespeichert werden");
}
// Saving the record with no completed run (or after one that failed).
inline const char* no_record()
{
    return translated("Es gibt kein Protokoll; zuerst eine Meßdatei vollständig auswerten");
}

// Shown when the matrix size exceeds what the matrices hold (a loaded parameter file
// can set it): the table then shows the 201 × 201 cells that exist.
inline const char* table_cut()
{
    return translated("Die Matrix hat mehr als 200 Klassen je Achse; die Tabelle zeigt nur die ersten 200");
}

// Several files dropped at once: only the first is evaluated; first is its visible name.
inline std::string several_files(std::size_t count, const std::string& first)
{
    return formatted("Es wurden %1$s Dateien abgelegt; ausgewertet wird nur die erste: %2$s",
                     {std::to_string(count), first});
}

// The error of the copy command without a diagram bitmap: "%s kann nicht zu  %s
// zugewiesen werden" (two blanks after "zu") with "nil" and "TClipboard".
inline std::string assignment_failed(const std::string& source, const std::string& target)
{
    return formatted("%1$s kann nicht zu  %2$s zugewiesen werden", {source, target});
}
inline std::string no_clipboard_picture() { return assignment_failed("nil", "TClipboard"); }

}  // namespace vordalix::message_text
