// SPDX-License-Identifier: MIT
#include "cli/cli_options.h"
#include "cli/message_texts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "cli/parallel_batch.h"
#include "cli/picture_writer.h"
#include "diagram/axis_labels.h"
#include "diagram/diagram_choices.h"
#include "state/number_text.h"
#include "state/quoted_input.h"

namespace vordalix {

namespace {

// Repeating a layout option has no further effect: a layout enters the list only if it is not
// there yet, so "--mmm --mlg --mmm" leaves two entries. The refusal path of the other options does
// not exist here; the result is true in every case, which lets the table's lambdas return it
// directly as their own.
bool choose_layout(CliOptions& o, ExportLayout layout)
{
    if (std::find(o.layouts.begin(), o.layouts.end(), layout) == o.layouts.end())
        o.layouts.push_back(layout);
    // Written in the order .mlg, .mmm, .mmo whatever the order of the options.
    std::sort(o.layouts.begin(), o.layouts.end());
    return true;
}

// Whether a text that is no Integer is a positive whole number beyond the Integer range:
// blanks, an optional "+" and decimal digits, or "$" and hexadecimal digits.
bool is_too_large_whole_number(const std::string& text)
{
    // The number itself is not wanted, only whether the text reads as an Integer. One that does is
    // not too large, so "0" ends here with false and gets the message about positive numbers
    // instead.
    Integer value = 0;
    if (try_text_to_integer(text, value))
        return false;
    // Only leading blanks are skipped. A blank after the digits is no digit for the search at the
    // end, so "99 " with a trailing blank is never called too large.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return false;
    // The two prefixes exclude each other, since at most one character is skipped: in "+$FF" the
    // "$" is then no decimal digit, and in "$+FF" the "+" is no hexadecimal one. Both give false.
    const bool hexadecimal = text[i] == '$';
    if (hexadecimal || text[i] == '+')
        ++i;
    // A bare "$" or "+" has no digits. Without this test the search below would find no wrong
    // character in the empty rest and report a number.
    if (i == text.size())
        return false;
    const char* digits = hexadecimal ? "0123456789abcdefABCDEF" : "0123456789";
    return text.find_first_not_of(digits, i) == std::string::npos;
}

// Tries to read the value first and looks for the reason only after a refusal. The order matters
// for the message: a whole number beyond the range is told the largest Integer, and everything
// else that was refused, such as "abc" or "-5", is told that a positive number is needed.
bool choose_grey_levels(CliOptions& o, const std::string& value, std::string& error)
{
    if (read_grey_level_text(value, o.grey_levels))
        return true;
    if (is_too_large_whole_number(value))
        error = message_text::grey_levels_too_large(quoted_input(value),
                                                    std::to_string(std::numeric_limits<Integer>::max()));
    else
        error = message_text::grey_levels_not_positive(quoted_input(value));
    return false;
}

// "auto" or a whole number 1 .. 10, as the items of the label-interval list name them.
bool choose_labelling(CliOptions& o, const std::string& value, std::string& error)
{
    if (value == "auto") {
        o.labelling = automatic_scaling;
        return true;
    }
    // The value is set into the German list wording, so "3" becomes "jedes 3.", and
    // interval_from_text decides whether that is an interval. The range is therefore not repeated
    // here. The stored text is this wording whatever the language of the messages, because it is
    // not passed through translated().
    const std::string text = "jedes " + value + ".";
    if (interval_from_text(text) > 0) {
        o.labelling = text;
        return true;
    }
    error = message_text::labels_invalid(quoted_input(value));
    return false;
}

// "de" or "en": the language of the figure's texts and numbers.
bool choose_figure_language(CliOptions& o, const std::string& value, std::string& error)
{
    if (value == "de" || value == "en") {
        o.figure_language = value == "de" ? Language::german : Language::english;
        return true;
    }
    error = message_text::figure_language_invalid(quoted_input(value));
    return false;
}

// A whole number 1 .. max_jobs in decimal digits.
bool choose_jobs(CliOptions& o, const std::string& value, std::string& error)
{
    unsigned jobs = 0;
    const char* const end = value.data() + value.size();
    // from_chars skips no blanks, takes no minus sign for an unsigned type and reports overflow as
    // a failure instead of wrapping. It stops quietly at the first character that is no digit,
    // hence the comparison of at with end: "4x" reads 4 but stops before the "x" and is refused.
    const auto [at, failure] = std::from_chars(value.data(), end, jobs);
    // The value must not be empty, as value[0] is looked at; read_cli_options passes on no empty
    // one. 0 is refused although CliOptions::jobs uses it for the automatic choice, so that choice
    // is made by leaving the option out.
    if (failure == std::errc() && at == end && value[0] != '+' && jobs >= 1 && jobs <= max_jobs) {
        o.jobs = jobs;
        return true;
    }
    error = message_text::jobs_invalid(quoted_input(value), std::to_string(max_jobs));
    return false;
}

// An option without a value that switches one field on.
template <bool CliOptions::*field>
bool switch_on(CliOptions& o, const std::string&, std::string&)
{
    // The field is a template argument and not a captured variable, so each instance is an
    // ordinary function that fits the plain function pointer CliOption::apply.
    o.*field = true;
    return true;
}

// The same for a picture, which only a build with Qt can draw.
template <bool CliOptions::*field>
bool switch_on_picture(CliOptions& o, const std::string& value, std::string& error)
{
    // Checked while the options are read, so a build that cannot draw refuses the option at once
    // and the field stays false.
    if (!pictures_available()) {
        error = message_text::no_pictures();
        return false;
    }
    return switch_on<field>(o, value, error);
}

}  // namespace

const std::vector<CliOption>& cli_options()
{
    // Built once, on the first call. gettext_noop only marks the texts for translation and leaves
    // them German here; they are translated where they are shown, so the table does not depend on
    // the language set at the first call. The order of the rows is the order of the help.
    static const std::vector<CliOption> options = {
        {"--params", gettext_noop("DATEI"),
         gettext_noop("Parameter aus DATEI laden (sonst die Parameterdatei des Programms)"),
         [](CliOptions& o, const std::string& value, std::string&) {
             o.parameter_file_name = value;
             return true;
         }},
        {"--normalised", nullptr, gettext_noop("die normierte Dichtematrix (Prozent) exportieren statt der absoluten"),
         switch_on<&CliOptions::normalised>},
        {"--mlg", nullptr, gettext_noop("Wertepaare durch Leerzeichen getrennt (*.mlg) schreiben"),
         [](CliOptions& o, const std::string&, std::string&) { return choose_layout(o, ExportLayout::value_triples); }},
        {"--mmm", nullptr, gettext_noop("Matrix mit Achsenbeschriftung (*.mmm) schreiben"),
         [](CliOptions& o, const std::string&, std::string&) { return choose_layout(o, ExportLayout::with_legend); }},
        {"--mmo", nullptr, gettext_noop("Matrix ohne Achsenbeschriftung (*.mmo) schreiben"),
         [](CliOptions& o, const std::string&, std::string&) {
             return choose_layout(o, ExportLayout::without_legend);
         }},
        {"--png", nullptr, gettext_noop("das Dichtediagramm als Bild (*.png, 535 × 525 Pixel) schreiben"),
         [](CliOptions& o, const std::string&, std::string& error) {
             // The same test as in switch_on_picture, written out because this option has a
             // message of its own.
             if (!pictures_available()) {
                 error = message_text::no_png_pictures();
                 return false;
             }
             o.png = true;
             return true;
         }},
        {"--wmf", nullptr, gettext_noop("das Dichtediagramm als Windows Metafile (*.wmf) schreiben"),
         switch_on<&CliOptions::wmf>},
        {"--svg", nullptr, gettext_noop("das Dichtediagramm als Abbildung für Veröffentlichungen (*.svg) schreiben"),
         switch_on_picture<&CliOptions::svg>},
        {"--pdf", nullptr, gettext_noop("das Dichtediagramm als Abbildung für Veröffentlichungen (*.pdf) schreiben"),
         switch_on_picture<&CliOptions::pdf>},
        {"--figure-png", nullptr,
         gettext_noop("das Dichtediagramm als Abbildung für Veröffentlichungen mit 300 dpi (*.figure.png) schreiben"),
         switch_on_picture<&CliOptions::figure_png>},
        {"--figure-language", "de|en",
         gettext_noop("Sprache der Abbildung (*.svg, *.pdf, *.figure.png): Beschriftung und Dezimaltrennzeichen"
                      " (Vorgabe: die Sprache der Meldungen)"),
         choose_figure_language},
        {"--csv", nullptr, gettext_noop("die Dichte als CSV-Tabelle (*.csv) für pandas, R und MATLAB schreiben"),
         switch_on<&CliOptions::csv>},
        {"--csv-de", nullptr,
         gettext_noop("die Dichte als CSV-Tabelle (*.de.csv) für LibreOffice Calc und Excel schreiben"),
         switch_on<&CliOptions::csv_de>},
        {"--record", nullptr,
         gettext_noop("das Protokoll der Auswertung (*.vordalix.json) schreiben: Version, Eingabe, Parameter, Ausgaben"
                      " mit SHA-256"),
         switch_on<&CliOptions::record>},
        {"--grey-levels", "N", gettext_noop("Anzahl Graustufen des Diagramms, eine ganze Zahl ab 1 (Vorgabe 8)"),
         choose_grey_levels},
        {"--labels", "auto|1..10", gettext_noop("jede wievielte Klasse die Achsen beschriften (Vorgabe auto)"),
         choose_labelling},
        {"--series", "NAME",
         gettext_noop(
             "die Dichte aller Meßdateien summiert als NAME.* und NAME.summary.csv schreiben (mit den gewählten"
             " Formaten)"),
         [](CliOptions& o, const std::string& value, std::string&) {
             o.series = value;
             return true;
         }},
        {"--jobs", "N",
         gettext_noop("N Dateien zugleich auswerten, -j N (Vorgabe: so viele, wie Prozessorkerne verfügbar sind)"),
         choose_jobs},
        {"--help", nullptr, gettext_noop("diese Hilfe zeigen"), switch_on<&CliOptions::help>},
        {"--version", nullptr, gettext_noop("die Version des Programms zeigen"), switch_on<&CliOptions::version>},
    };
    return options;
}

// Options are applied one by one as they are met, and reading stops at the first error. What
// earlier words have set stays in options after a false return. For a field with a single value, a
// later option replaces an earlier one.
bool read_cli_options(const std::vector<std::string>& args, CliOptions& options, std::string& error)
{
    bool only_files_follow = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& word = args[k];
        // The test for an empty word must come before word[0] is compared. A lone "-" counts as a
        // file name, and after "--" so does every word, which allows files whose names begin with
        // "-".
        if (only_files_follow || word.empty() || word[0] != '-' || word == "-") {
            options.measurement_files.push_back(word);
            continue;
        }
        if (word == "--") {
            only_files_follow = true;
            continue;
        }
        // "-j N" and "-jN" are "--jobs N".
        if (word.starts_with("-j") && word.size() > 2 && word[2] != '=') {
            // "-j4" has its value in the same word and so bypasses the table. "-j=4" does not come
            // here: it is looked up below as "-j", which no row is called, and is reported as
            // unknown.
            if (!choose_jobs(options, word.substr(2), error))
                return false;
            continue;
        }
        // Cut at the first "=", so "--params=a=b" gives the name "--params" and later the value
        // "a=b". Without "=", find returns npos and the whole word is the name. Names must match a
        // row in full; abbreviations are not accepted.
        const std::string name = word == "-h" ? "--help" : word == "-j" ? "--jobs" : word.substr(0, word.find('='));
        const auto& table = cli_options();
        const auto option = std::find_if(table.begin(), table.end(),
                                         [&](const CliOption& o) { return name == o.name; });
        if (option == table.end()) {
            error = message_text::unknown_option(quoted_input(word));
            return false;
        }
        std::string value;
        if (option->argument != nullptr) {
            // The name is shorter than the word only if an "=" was cut off. For "-h" and "-j" the
            // replaced name is longer than the word, so they count as having no attached value.
            if (name.size() < word.size()) {
                value = word.substr(name.size() + 1);
            } else if (k + 1 < args.size()) {
                // Takes the next word whatever it looks like and steps over it, so "--params
                // --png" loads a parameter file named "--png" and sets no picture.
                value = args[++k];
            } else {
                error = message_text::option_needs_value(option->name, translated(option->argument));
                return false;
            }
            // Catches both "--params=" and an empty next word, so the apply functions can rely on
            // a value that is not empty.
            if (value.empty()) {
                error = message_text::option_needs_value(option->name, translated(option->argument));
                return false;
            }
        } else if (name.size() < word.size()) {
            error = message_text::option_takes_no_value(option->name);
            return false;
        }
        if (!option->apply(options, value, error))
            return false;
    }
    // Tested only after all words are read, so --help or --version excuses the lack of a file
    // wherever it stands. An error in another word still wins over them.
    if (!options.help && !options.version && options.measurement_files.empty()) {
        error = message_text::no_measurement_file();
        return false;
    }
    return true;
}

std::string cli_invocation_text()
{
    std::string text = translated("Aufruf: vordalix-cli [OPTIONEN] MESSDATEI.txt...\n"
                                  "        vordalix-cli params [DATEI] [--save AUSGABE]\n"
                                  "        vordalix-cli reproduce PROTOKOLL.json [MESSDATEI]\n"
                                  "\n"
                                  "Wertet jede Meßdatei mit den geladenen Parametern aus und schreibt die gewählten\n"
                                  "Exportdateien und Diagramme neben die Meßdatei. Ihr Name ist der der Meßdatei\n"
                                  "ohne die letzten vier Zeichen, wenn er auf Punkt und drei Zeichen endet, sonst\n"
                                  "ohne alles ab seinem letzten Punkt (ein Punkt am Anfang zählt nicht), dazu die\n"
                                  "Endung des Formats: probe1.txt -> probe1.csv, probe.text -> probe.csv,\n"
                                  "abc -> abc.csv.\n"
                                  "\n"
                                  "Optionen:\n");
    // The widest left column, name plus blank plus argument, measured on the translated argument
    // because that is what gets printed. With the texts as written here it is "--figure-language
    // de|en": 17 + 1 + 5 = 23.
    std::size_t width = 0;
    for (const CliOption& o : cli_options())
        width = std::max(width, std::strlen(o.name) + (o.argument ? std::strlen(translated(o.argument)) + 1 : 0));
    for (const CliOption& o : cli_options()) {
        std::string left = o.name;
        if (o.argument != nullptr)
            left += std::string(" ") + translated(o.argument);
        // The width is the maximum over these same texts, so the unsigned subtraction cannot go
        // below zero. At a width of 23, "--help" gets 23 - 6 + 2 = 19 blanks, and every help text
        // starts after 27 characters, the indent of two included.
        text += "  " + left + std::string(width - left.size() + 2, ' ') + translated(o.help) + "\n";
    }
    text += translated("\n"
                       "Exit-Status: 0 alle Dateien ausgewertet, 1 mindestens eine Datei fehlgeschlagen\n"
                       "oder die Standardausgabe nicht schreibbar, 2 falscher Aufruf.\n"
                       "\n"
                       "--png, --svg, --pdf und --figure-png brauchen keinen Bildschirm: Bilder entstehen immer\n"
                       "ohne Anzeige, gleich was DISPLAY, WAYLAND_DISPLAY oder QT_QPA_PLATFORM nennen.\n");
    return text;
}

}  // namespace vordalix
