// SPDX-License-Identifier: MIT
#pragma once
// The texts the user reads from the lowest layer: floating-point and input/output errors,
// the refusals of the file layer, number conversion and the class limit. A text with
// variable parts is a function of those parts, already in the form they are shown in.
// The manual's chapter of messages lists every text of this file.
#include <string>

namespace vordalix::message_text {

// Floating-point errors, as the arithmetic raises them.
inline constexpr const char* division_by_zero = "Gleitkommadivision durch Null";
inline constexpr const char* invalid_operation = "Fehler bei Gleitkomma-Operation";
inline constexpr const char* overflow = "Überlauf bei Gleitkomma-Operation";

// The numbered input/output errors.
inline constexpr const char* file_not_found = "Datei nicht gefunden";                             // 2
inline constexpr const char* invalid_file_name = "Ungültiger Dateiname";                          // 3
inline constexpr const char* too_many_open_files = "Zu viele Dateien geöffnet";                   // 4
inline constexpr const char* access_denied = "Dateizugriff verweigert";                           // 5
inline constexpr const char* read_beyond_end = "Lesen nach Dateiende (EOF)";                      // 100
inline constexpr const char* disk_full = "Kapazität der Diskette/Festplatte erschöpft";           // 101
inline constexpr const char* invalid_numeric_input = "Ungültige numerische Eingabe";              // 106
inline std::string other_io_error(int number) { return "I/O-Fehler " + std::to_string(number); }  // any other
// A system error whose number (errno) equals one of the numbers above, EIO (5) above all:
// named as the system's, so that it never reads as the named error of that number.
inline std::string system_io_error(int system_errno)
{
    return "Ein-/Ausgabefehler des Systems (errno " + std::to_string(system_errno) + ")";
}

// A path that runs through more links than the system follows (ELOOP).
inline constexpr const char* link_loop = "Zu viele Ebenen symbolischer Verknüpfungen";

// The refusals of the file layer; name is the file's visible name.
inline std::string no_regular_file(const std::string& name)
{
    return "\"" + name
           + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden";
}
inline std::string pipe_without_reader(const std::string& name)
{
    return "\"" + name + "\" ist eine Pipe, aus der niemand liest; es wurde nichts geschrieben";
}
inline std::string socket_as_target(const std::string& name)
{
    return "\"" + name + "\" ist ein Socket, keine Datei; es wurde nichts geschrieben";
}
inline std::string socket_not_readable(const std::string& name)
{
    return "\"" + name + "\" ist ein Socket, keine Datei, und kann nicht gelesen werden";
}
inline std::string folder_as_target(const std::string& name)
{
    return "\"" + name + "\" ist ein Ordner, keine Datei; es wurde nichts geschrieben";
}
inline std::string link_refused(const std::string& name)
{
    return "\"" + name
           + "\" ist eine symbolische Verknüpfung eines anderen Benutzers in einem für alle beschreibbaren Ordner"
             " mit Sticky-Bit; ihr wird nicht gefolgt, es wurde nichts geschrieben";
}
// A file that could not be written (FileNotCreated); name is the file's visible name.
inline std::string file_not_created(const std::string& name) { return "Kann Datei " + name + " nicht erstellen"; }

// A typed whole number that is none (a warning): the gains and the number of teeth of the
// first page, and the number of grey levels of the diagram page.
inline constexpr const char* not_a_positive_integer = "Eingegebener Wert ist kein positiver Integer";

// A number text that does not convert; shown is the text as quoted_input shows it.
inline std::string not_a_real_value(const std::string& shown)
{
    return "'" + shown + "' ist kein gültiger Gleitkommawert";
}
inline std::string not_an_integer_value(const std::string& shown)
{
    return "'" + shown + "' ist kein gültiger Integerwert";
}

// The one message for a class range and width that give more classes than the matrices
// hold, wherever that is found: leaving the width field, a run, an export.
inline constexpr const char* too_many_classes =
    "Auswertebereich und Klassenbreite ergeben mehr als 200 Klassen je Achse; höchstens 200 Klassen sind möglich";

}  // namespace vordalix::message_text
