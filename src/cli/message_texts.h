// SPDX-License-Identifier: MIT
#pragma once
// The texts of vordalix-cli's own messages: a wrong call (exit status 2), the picture
// module, the standard output and an output that would replace its measurement file. The
// manual's chapter of messages lists every text of this file.
#include <string>

namespace vordalix::message_text {

// A wrong call of the evaluation; shown_value and shown_word as quoted_input shows them.
inline std::string unknown_option(const std::string& shown_word) { return "Unbekannte Option \"" + shown_word + "\""; }
inline std::string option_needs_value(const std::string& option, const std::string& value_name)
{
    return "Die Option " + option + " verlangt " + value_name;
}
inline std::string option_takes_no_value(const std::string& option)
{
    return "Die Option " + option + " nimmt keinen Wert";
}
inline constexpr const char* no_measurement_file = "Keine Meßdatei angegeben";
inline std::string grey_levels_too_large(const std::string& shown_value, const std::string& largest)
{
    return "Die Anzahl Graustufen \"" + shown_value + "\" ist zu groß; höchstens " + largest
           + " Graustufen sind möglich";
}
inline std::string grey_levels_not_positive(const std::string& shown_value)
{
    return "Die Anzahl Graustufen \"" + shown_value + "\" ist keine ganze Zahl größer als 0";
}
inline std::string labels_invalid(const std::string& shown_value)
{
    return "Die Beschriftung \"" + shown_value + "\" ist weder auto noch eine Zahl von 1 bis 10";
}
inline std::string jobs_invalid(const std::string& shown_value, const std::string& largest)
{
    return "Die Anzahl Threads \"" + shown_value + "\" ist keine ganze Zahl von 1 bis " + largest;
}
// A wrong call of the command "params".
inline constexpr const char* params_invocation = "Aufruf: vordalix-cli params [DATEI] [--save AUSGABE]";

// A build without Qt, and a picture module that cannot be loaded (reason: the loader's).
inline constexpr const char* no_png_pictures = "Diese Ausgabe des Programms kann keine PNG-Bilder schreiben";
inline constexpr const char* no_pictures = "Diese Ausgabe des Programms kann keine Bilder schreiben";
// The picture module's file name, which its message names.
inline constexpr const char* picture_module = "vordalix-cli-pictures.so";
inline std::string picture_module_not_loaded(const std::string& reason)
{
    return std::string("Die Bildausgabe ") + picture_module + " kann nicht geladen werden (" + reason
           + "); PNG, SVG und PDF sind nicht verfügbar";
}

// An output file that is the measurement file itself; name is its visible name.
inline std::string output_is_measurement_file(const std::string& name)
{
    return "Die Ausgabedatei " + name + " wäre die Meßdatei selbst und wird nicht geschrieben";
}

// Two measurement files of one batch whose results would carry one name (first and second
// as given, output the result); and a result that is another measurement file of the batch.
inline std::string results_share_name(const std::string& first, const std::string& second, const std::string& output)
{
    return "Die Meßdateien " + first + " und " + second + " ergäben beide die Ausgabedatei " + output
           + "; für beide wird nichts geschrieben";
}
inline std::string output_is_other_measurement_file(const std::string& output, const std::string& measurement_file)
{
    return "Die Ausgabedatei " + output + " ist die Meßdatei " + measurement_file
           + " dieses Aufrufs und wird nicht geschrieben";
}

// The series of a batch (--series NAME): a name whose folder does not exist or that names
// a folder, an output of the series that is also a file of the batch (a measurement file
// or one of its results), recordings not summed, a sum beyond what the matrices hold
// exactly, no recording summed. name, folder, output and file as visible_file_name shows them.
inline std::string series_folder_missing(const std::string& folder)
{
    return "Den Ordner " + folder + " für die Serie gibt es nicht; es wird nichts ausgewertet";
}
inline std::string series_name_is_folder(const std::string& name)
{
    return "Der Name der Serie " + name + " nennt keinen Dateinamen; es wird nichts ausgewertet";
}
inline std::string series_output_taken(const std::string& output, const std::string& file)
{
    return "Die Ausgabedatei " + output + " der Serie wäre zugleich " + file
           + " dieses Aufrufs; es wird nichts ausgewertet";
}
// files: the visible names of the recordings not summed, separated by ", ".
inline std::string series_without(const std::string& name, const std::string& summed, const std::string& count,
                                  const std::string& files)
{
    return "Die Serie " + name + " summiert " + summed + " von " + count + " Messungen; nicht summiert: " + files;
}
inline std::string series_too_large(const std::string& name)
{
    return "Die Serie " + name
           + " übersteigt 16777216 Paare in einer Zelle oder 2147483647 ausgewertete Paare und wird nicht geschrieben";
}
inline std::string series_empty(const std::string& name)
{
    return "Die Serie " + name + " enthält keine ausgewertete Messung und wird nicht geschrieben";
}

// A run stopped by the duration test (message: "Meßdauer wurde zu groß gewählt!"), with
// the counts the window's result fields show then: the points per channel, the points the
// duration asks for and their ratio in percent (empty when it is not shown).
inline std::string duration_too_long_with_counts(const std::string& message, const std::string& points,
                                                 const std::string& asked, const std::string& ratio)
{
    const std::string counts = message + " " + points + " Punkte pro Kanal, " + asked;
    return ratio.empty() ? counts + " Meßpunkte verlangt" : counts + " Meßpunkte verlangt (" + ratio + " %)";
}

// The standard output: closed at the start, or failing with cause (an input/output error).
inline constexpr const char* standard_output_closed = "Die Standardausgabe ist geschlossen; die Ausgabe ist verloren";
inline std::string standard_output_failed(const std::string& cause)
{
    return "Die Standardausgabe kann nicht geschrieben werden: " + cause;
}

}  // namespace vordalix::message_text
