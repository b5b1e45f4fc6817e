// SPDX-License-Identifier: MIT
#pragma once
// The texts of vordalix-cli's own messages: a wrong call (exit status 2), the picture
// module, the standard output and an output that would replace its measurement file. The
// manual's chapter of messages lists every text of this file.
#include <string>

#include "state/translation.h"

namespace vordalix::message_text {

// A wrong call of the evaluation; shown_value and shown_word as quoted_input shows them.
inline std::string unknown_option(const std::string& shown_word)
{
    return formatted("Unbekannte Option \"%1$s\"", {shown_word});
}
inline std::string option_needs_value(const std::string& option, const std::string& value_name)
{
    return formatted("Die Option %1$s verlangt %2$s", {option, value_name});
}
inline std::string option_takes_no_value(const std::string& option)
{
    return formatted("Die Option %1$s nimmt keinen Wert", {option});
}
inline const char* no_measurement_file() { return translated("Keine Meßdatei angegeben"); }
inline std::string grey_levels_too_large(const std::string& shown_value, const std::string& largest)
{
    return formatted("Die Anzahl Graustufen \"%1$s\" ist zu groß; höchstens %2$s Graustufen sind möglich",
                     {shown_value, largest});
}
inline std::string grey_levels_not_positive(const std::string& shown_value)
{
    return formatted("Die Anzahl Graustufen \"%1$s\" ist keine ganze Zahl größer als 0", {shown_value});
}
inline std::string labels_invalid(const std::string& shown_value)
{
    return formatted("Die Beschriftung \"%1$s\" ist weder auto noch eine Zahl von 1 bis 10", {shown_value});
}
inline std::string figure_language_invalid(const std::string& shown_value)
{
    return formatted("Die Sprache der Abbildung \"%1$s\" ist weder de noch en", {shown_value});
}
inline std::string jobs_invalid(const std::string& shown_value, const std::string& largest)
{
    return formatted("Die Anzahl Threads \"%1$s\" ist keine ganze Zahl von 1 bis %2$s", {shown_value, largest});
}
// A wrong call of the command "params".
inline const char* params_invocation() { return translated("Aufruf: vordalix-cli params [DATEI] [--save AUSGABE]"); }

// A build without Qt, and a picture module that cannot be loaded (reason: the loader's).
inline const char* no_png_pictures()
{
    return translated("Diese Ausgabe des Programms kann keine PNG-Bilder schreiben");
}
inline const char* no_pictures() { return translated("Diese Ausgabe des Programms kann keine Bilder schreiben"); }
// The picture module's file name, which its message names.
inline constexpr const char* picture_module = "vordalix-cli-pictures.so";
inline std::string picture_module_not_loaded(const std::string& reason)
{
    return formatted("Die Bildausgabe %1$s kann nicht geladen werden (%2$s); PNG, SVG und PDF sind nicht verfügbar",
                     {picture_module, reason});
}

// The reasons of that message when the picture program (its file name) is missing beside
// the module, or there and not to be started (the system's errno).
inline constexpr const char* picture_program = "vordalix-cli-with-pictures";
inline std::string picture_program_missing() { return formatted("%1$s nicht gefunden", {picture_program}); }
inline std::string picture_program_not_started(int system_errno)
{
    return formatted("%1$s nicht startbar (errno %2$s)", {picture_program, std::to_string(system_errno)});
}

// An output file that is the measurement file itself; name is its visible name.
inline std::string output_is_measurement_file(const std::string& name)
{
    return formatted("Die Ausgabedatei %1$s wäre die Meßdatei selbst und wird nicht geschrieben", {name});
}

// Two measurement files of one batch whose results would carry one name (first and second
// as given, output the result); and a result that is another measurement file of the batch.
inline std::string results_share_name(const std::string& first, const std::string& second, const std::string& output)
{
    return formatted(
        "Die Meßdateien %1$s und %2$s ergäben beide die Ausgabedatei %3$s; für beide wird nichts geschrieben",
        {first, second, output});
}
inline std::string output_is_other_measurement_file(const std::string& output, const std::string& measurement_file)
{
    return formatted("Die Ausgabedatei %1$s ist die Meßdatei %2$s dieses Aufrufs und wird nicht geschrieben",
                     {output, measurement_file});
}

// The series of a batch (--series NAME): a name whose folder does not exist or that names
// a folder, an output of the series that is also a file of the batch (a measurement file
// or one of its results), recordings not summed, a sum beyond what the matrices hold
// exactly, no recording summed. name, folder, output and file as visible_file_name shows them.
inline std::string series_folder_missing(const std::string& folder)
{
    return formatted("Den Ordner %1$s für die Serie gibt es nicht; es wird nichts ausgewertet", {folder});
}
inline std::string series_name_is_folder(const std::string& name)
{
    return formatted("Der Name der Serie %1$s nennt keinen Dateinamen; es wird nichts ausgewertet", {name});
}
inline std::string series_output_taken(const std::string& output, const std::string& file)
{
    return formatted("Die Ausgabedatei %1$s der Serie wäre zugleich %2$s dieses Aufrufs; es wird nichts ausgewertet",
                     {output, file});
}
// files: the visible names of the recordings not summed, separated by ", ".
inline std::string series_without(const std::string& name, const std::string& summed, const std::string& count,
                                  const std::string& files)
{
    return formatted("Die Serie %1$s summiert %2$s von %3$s Messungen; nicht summiert: %4$s",
                     {name, summed, count, files});
}
inline std::string series_too_large(const std::string& name)
{
    return formatted(
        "Die Serie %1$s übersteigt 16777216 Paare in einer Zelle oder 2147483647 ausgewertete Paare und wird "
        "nicht geschrieben",
        {name});
}
inline std::string series_empty(const std::string& name)
{
    return formatted("Die Serie %1$s enthält keine ausgewertete Messung und wird nicht geschrieben", {name});
}

// A run stopped by the duration test (message: "Meßdauer wurde zu groß gewählt!"), with
// the counts the window's result fields show then: the points per channel, the points the
// duration asks for and their ratio in percent (empty when it is not shown).
inline std::string duration_too_long_with_counts(const std::string& message, const std::string& points,
                                                 const std::string& asked, const std::string& ratio)
{
    return ratio.empty() ? formatted("%1$s %2$s Punkte pro Kanal, %3$s Meßpunkte verlangt", {message, points, asked})
                         : formatted("%1$s %2$s Punkte pro Kanal, %3$s Meßpunkte verlangt (%4$s %%)",
                                     {message, points, asked, ratio});
}

// The standard output: closed at the start, or failing with cause (an input/output error).
inline const char* standard_output_closed()
{
    return translated("Die Standardausgabe ist geschlossen; die Ausgabe ist verloren");
}
inline std::string standard_output_failed(const std::string& cause)
{
    return formatted("Die Standardausgabe kann nicht geschrieben werden: %1$s", {cause});
}

// --record with an output of the file not written: its record (its visible name) is not
// written either, since it would name results that are not there.
inline std::string record_not_written(const std::string& record)
{
    return formatted("Das Protokoll %1$s wird nicht geschrieben, da nicht alle Ausgaben geschrieben wurden", {record});
}

// "vordalix-cli reproduce": a wrong call; the recorded input missing, not a regular
// file, or changed (input: its visible name); the evaluation again that failed
// (reason: its message); and one line per recorded output (output: its visible name).
inline const char* reproduce_invocation()
{
    return translated("Aufruf: vordalix-cli reproduce PROTOKOLL.json [MESSDATEI]");
}
inline std::string reproduce_input_missing(const std::string& input, const std::string& cause)
{
    return formatted("Die Meßdatei %1$s des Protokolls kann nicht gelesen werden: %2$s", {input, cause});
}
inline std::string reproduce_input_changed(const std::string& input, const std::string& found,
                                           const std::string& recorded)
{
    return formatted("Die Meßdatei %1$s ist nicht die des Protokolls: SHA-256 %2$s statt %3$s",
                     {input, found, recorded});
}
inline std::string reproduce_input_name_invalid(const std::string& input)
{
    return formatted("Das Protokoll nennt keine Meßdatei, die neben ihm liegen kann: %1$s", {input});
}
inline std::string reproduce_input_not_a_file(const std::string& bytes)
{
    return formatted("Das Protokoll beschreibt keine Meßdatei, sondern \"%1$s\" (eine Auswertung in Python); nur "
                     "eine Meßdatei kann erneut ausgewertet werden",
                     {bytes});
}
inline std::string reproduce_output_kind_invalid(const std::string& kind)
{
    return formatted("Das Protokoll nennt eine Ausgabe unbekannter Art: %1$s", {kind});
}
inline std::string reproduce_failed(const std::string& reason)
{
    return formatted("Die erneute Auswertung ist fehlgeschlagen: %1$s", {reason});
}
inline std::string reproduce_same(const std::string& output) { return formatted("%1$s: gleich", {output}); }
inline std::string reproduce_differs(const std::string& output, const std::string& found, const std::string& recorded)
{
    return formatted("%1$s: verschieden (SHA-256 %2$s statt %3$s)", {output, found, recorded});
}
inline std::string reproduce_not_written(const std::string& output)
{
    return formatted("%1$s: nicht geschrieben", {output});
}

}  // namespace vordalix::message_text
