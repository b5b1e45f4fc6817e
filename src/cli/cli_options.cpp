#include "cli/cli_options.h"

#include <algorithm>
#include <cstring>

#include "cli/cli_png.h"
#include "diagram/axis_labels.h"
#include "diagram/diagram_choices.h"

namespace vordalix {

namespace {

bool layout_waehlen(CliOptions& o, ExportLayout layout)
{
    if (std::find(o.layouts.begin(), o.layouts.end(), layout) == o.layouts.end())
        o.layouts.push_back(layout);
    // Written in the order .mlg, .mmm, .mmo whatever the order of the options.
    std::sort(o.layouts.begin(), o.layouts.end());
    return true;
}

bool graustufen_waehlen(CliOptions& o, const std::string& wert, std::string& fehler)
{
    if (graustufen_text_lesen(wert, o.graustufen))
        return true;
    fehler = "Die Anzahl Graustufen \"" + wert + "\" ist keine ganze Zahl größer als 0";
    return false;
}

// "auto" or a whole number 1 .. 10, as the items of the label-interval list name them.
bool beschriftung_waehlen(CliOptions& o, const std::string& wert, std::string& fehler)
{
    if (wert == "auto") {
        o.beschriftung = skalierung_automatisch;
        return true;
    }
    const std::string text = "jedes " + wert + ".";
    if (intervall_aus_text(text) > 0) {
        o.beschriftung = text;
        return true;
    }
    fehler = "Die Beschriftung \"" + wert + "\" ist weder auto noch eine Zahl von 1 bis 10";
    return false;
}

// An option without a value that switches one field on.
template <bool CliOptions::*field>
bool switch_on(CliOptions& o, const std::string&, std::string&)
{
    o.*field = true;
    return true;
}

// The same for a picture, which only a build with Qt can draw.
template <bool CliOptions::*field>
bool switch_on_picture(CliOptions& o, const std::string& wert, std::string& fehler)
{
    if (!png_verfuegbar()) {
        fehler = "Diese Ausgabe des Programms kann keine Bilder schreiben";
        return false;
    }
    return switch_on<field>(o, wert, fehler);
}

}  // namespace

const std::vector<CliOption>& cli_optionen()
{
    static const std::vector<CliOption> optionen = {
        {"--params", "DATEI", "Parameter aus DATEI laden (sonst die Parameterdatei des Programms)",
         [](CliOptions& o, const std::string& wert, std::string&) {
             o.parameterdatei = wert;
             return true;
         }},
        {"--normalised", nullptr, "die normierte Dichtematrix (Prozent) exportieren statt der absoluten",
         switch_on<&CliOptions::normiert>},
        {"--mlg", nullptr, "Wertepaare durch Leerzeichen getrennt (*.mlg) schreiben",
         [](CliOptions& o, const std::string&, std::string&) { return layout_waehlen(o, ExportLayout::wertepaare); }},
        {"--mmm", nullptr, "Matrix mit Achsenbeschriftung (*.mmm) schreiben",
         [](CliOptions& o, const std::string&, std::string&) { return layout_waehlen(o, ExportLayout::mit_legende); }},
        {"--mmo", nullptr, "Matrix ohne Achsenbeschriftung (*.mmo) schreiben",
         [](CliOptions& o, const std::string&, std::string&) { return layout_waehlen(o, ExportLayout::ohne_legende); }},
        {"--png", nullptr, "das Dichtediagramm als Bild (*.png, 535 × 525 Pixel) schreiben",
         [](CliOptions& o, const std::string&, std::string& fehler) {
             if (!png_verfuegbar()) {
                 fehler = "Diese Ausgabe des Programms kann keine PNG-Bilder schreiben";
                 return false;
             }
             o.png = true;
             return true;
         }},
        {"--wmf", nullptr, "das Dichtediagramm als Windows Metafile (*.wmf) schreiben",
         switch_on<&CliOptions::wmf>},
        {"--svg", nullptr, "das Dichtediagramm als Abbildung für Veröffentlichungen (*.svg) schreiben",
         switch_on_picture<&CliOptions::svg>},
        {"--pdf", nullptr, "das Dichtediagramm als Abbildung für Veröffentlichungen (*.pdf) schreiben",
         switch_on_picture<&CliOptions::pdf>},
        {"--csv", nullptr, "die Dichte als CSV-Tabelle (*.csv) für pandas, R und MATLAB schreiben",
         switch_on<&CliOptions::csv>},
        {"--grey-levels", "N", "Anzahl Graustufen des Diagramms, eine ganze Zahl ab 1 (Vorgabe 8)", graustufen_waehlen},
        {"--labels", "auto|1..10", "jede wievielte Klasse die Achsen beschriften (Vorgabe auto)", beschriftung_waehlen},
        {"--help", nullptr, "diese Hilfe zeigen",
         switch_on<&CliOptions::hilfe>},
    };
    return optionen;
}

bool cli_optionen_lesen(const std::vector<std::string>& args, CliOptions& optionen, std::string& fehler)
{
    bool nur_noch_dateien = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& wort = args[k];
        if (nur_noch_dateien || wort.empty() || wort[0] != '-' || wort == "-") {
            optionen.messdateien.push_back(wort);
            continue;
        }
        if (wort == "--") {
            nur_noch_dateien = true;
            continue;
        }
        const std::string name = wort == "-h" ? "--help" : wort.substr(0, wort.find('='));
        const auto& tabelle = cli_optionen();
        const auto option = std::find_if(tabelle.begin(), tabelle.end(),
                                         [&](const CliOption& o) { return name == o.name; });
        if (option == tabelle.end()) {
            fehler = "Unbekannte Option \"" + wort + "\"";
            return false;
        }
        std::string wert;
        if (option->argument != nullptr) {
            if (name.size() < wort.size()) {
                wert = wort.substr(name.size() + 1);
            } else if (k + 1 < args.size()) {
                wert = args[++k];
            } else {
                fehler = std::string("Die Option ") + option->name + " verlangt " + option->argument;
                return false;
            }
            if (wert.empty()) {
                fehler = std::string("Die Option ") + option->name + " verlangt " + option->argument;
                return false;
            }
        } else if (name.size() < wort.size()) {
            fehler = std::string("Die Option ") + option->name + " nimmt keinen Wert";
            return false;
        }
        if (!option->anwenden(optionen, wert, fehler))
            return false;
    }
    if (!optionen.hilfe && optionen.messdateien.empty()) {
        fehler = "Keine Meßdatei angegeben";
        return false;
    }
    return true;
}

std::string cli_aufruf_text()
{
    std::string text = "Aufruf: vordalix-cli [OPTIONEN] MESSDATEI.txt...\n"
                       "        vordalix-cli params [DATEI] [--save AUSGABE]\n"
                       "\n"
                       "Wertet jede Meßdatei mit den geladenen Parametern aus und schreibt die gewählten\n"
                       "Exportdateien und Diagramme neben die Meßdatei (Name ohne \".txt\", Endung des\n"
                       "Formats).\n"
                       "\n"
                       "Optionen:\n";
    std::size_t breite = 0;
    for (const CliOption& o : cli_optionen())
        breite = std::max(breite, std::strlen(o.name) + (o.argument ? std::strlen(o.argument) + 1 : 0));
    for (const CliOption& o : cli_optionen()) {
        std::string links = o.name;
        if (o.argument != nullptr)
            links += std::string(" ") + o.argument;
        text += "  " + links + std::string(breite - links.size() + 2, ' ') + o.hilfe + "\n";
    }
    text += "\n"
            "Exit-Status: 0 alle Dateien ausgewertet, 1 mindestens eine Datei fehlgeschlagen,\n"
            "2 falscher Aufruf.\n"
            "\n"
            "--png braucht keinen Bildschirm: ohne DISPLAY zeichnet es mit QT_QPA_PLATFORM=offscreen.\n";
    return text;
}

}  // namespace vordalix
