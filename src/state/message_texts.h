// SPDX-License-Identifier: MIT
#pragma once
// The texts the user reads from the lowest layer: floating-point and input/output errors,
// the refusals of the file layer, number conversion and the class limit. A text with
// variable parts is a function of those parts, already in the form they are shown in.
// The manual's chapter of messages lists every text of this file.
#include <string>

#include "state/translation.h"

namespace vordalix::message_text {

// Floating-point errors, as the arithmetic raises them.
inline const char* division_by_zero() { return translated("Gleitkommadivision durch Null"); }
inline const char* invalid_operation() { return translated("Fehler bei Gleitkomma-Operation"); }
inline const char* overflow() { return translated("Überlauf bei Gleitkomma-Operation"); }

// The numbered input/output errors.
inline const char* file_not_found() { return translated("Datei nicht gefunden"); }                    // 2
inline const char* invalid_file_name() { return translated("Ungültiger Dateiname"); }                 // 3
inline const char* too_many_open_files() { return translated("Zu viele Dateien geöffnet"); }          // 4
inline const char* access_denied() { return translated("Dateizugriff verweigert"); }                  // 5
inline const char* read_beyond_end() { return translated("Lesen nach Dateiende (EOF)"); }             // 100
inline const char* disk_full() { return translated("Kapazität der Diskette/Festplatte erschöpft"); }  // 101
inline const char* invalid_numeric_input() { return translated("Ungültige numerische Eingabe"); }     // 106
inline std::string other_io_error(int number)
{
    return formatted("I/O-Fehler %1$s", {std::to_string(number)});
}  // any other
// A system error whose number (errno) equals one of the numbers above, EIO (5) above all:
// named as the system's, so that it never reads as the named error of that number.
inline std::string system_io_error(int system_errno)
{
    return formatted("Ein-/Ausgabefehler des Systems (errno %1$s)", {std::to_string(system_errno)});
}

// A path that runs through more links than the system follows (ELOOP).
inline const char* link_loop() { return translated("Zu viele Ebenen symbolischer Verknüpfungen"); }

// The refusals of the file layer; name is the file's visible name.
inline std::string no_regular_file(const std::string& name)
{
    return formatted(
        "\"%1$s\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden",
        {name});
}
inline std::string pipe_without_reader(const std::string& name)
{
    return formatted("\"%1$s\" ist eine Pipe, aus der niemand liest; es wurde nichts geschrieben", {name});
}
inline std::string socket_as_target(const std::string& name)
{
    return formatted("\"%1$s\" ist ein Socket, keine Datei; es wurde nichts geschrieben", {name});
}
inline std::string socket_not_readable(const std::string& name)
{
    return formatted("\"%1$s\" ist ein Socket, keine Datei, und kann nicht gelesen werden", {name});
}
inline std::string folder_as_target(const std::string& name)
{
    return formatted("\"%1$s\" ist ein Ordner, keine Datei; es wurde nichts geschrieben", {name});
}
inline std::string link_refused(const std::string& name)
{
    return formatted("\"%1$s\" ist eine symbolische Verknüpfung eines anderen Benutzers in einem für alle"
                     " beschreibbaren Ordner mit Sticky-Bit; ihr wird nicht gefolgt, es wurde nichts geschrieben",
                     {name});
}
// A file that could not be written (FileNotCreated); name is the file's visible name.
inline std::string file_not_created(const std::string& name)
{
    return formatted("Kann Datei %1$s nicht erstellen", {name});
}

// A typed whole number that is none (a warning): the gains and the number of teeth of the
// first page, and the number of grey levels of the diagram page.
inline const char* not_a_positive_integer() { return translated("Eingegebener Wert ist kein positiver Integer"); }

// A number text that does not convert; shown is the text as quoted_input shows it.
inline std::string not_a_real_value(const std::string& shown)
{
    return formatted("'%1$s' ist kein gültiger Gleitkommawert", {shown});
}
inline std::string not_an_integer_value(const std::string& shown)
{
    return formatted("'%1$s' ist kein gültiger Integerwert", {shown});
}

// The one message for a class range and width that give more classes than the matrices
// hold, wherever that is found: leaving the width field, a run, an export.
inline const char* too_many_classes()
{
    return translated(
        "Auswertebereich und Klassenbreite ergeben mehr als 200 Klassen je Achse; höchstens 200 Klassen sind möglich");
}

}  // namespace vordalix::message_text
