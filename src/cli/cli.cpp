#include "cli/cli.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "cli/cli_options.h"
#include "cli/cli_png.h"
#include "run/evaluation_run.h"
#include "run/run_inputs.h"
#include "export/csv_table.h"
#include "export/export_layouts.h"
#include "export/output_kinds.h"
#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "cli/params_command.h"
#include "diagram/axis_labels.h"
#include "diagram/metafile_diagram.h"
#include "state/app_error.h"
#include "state/number_text.h"
#include "state/quoted_input.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// What the run shows, kept for the line of the file.
class CliRunView : public RunView {
public:
    void memo1(Integer n) override { punkte_pro_kanal = n; }
    void memo2(Integer n) override { messpunkte = n; }
    void memo3(Integer n) override { auswertungsgrad = n; }
    Answer message(MessageKind, const std::string& text, Buttons = Buttons::ok) override
    {
        meldung = text;
        return Answer::ok;
    }
    void berechnung_beginnt() override {}
    void start(Integer) override {}
    void step() override {}
    void berechnung_fertig() override {}
    void berechnung_abgebrochen() override {}

    Integer punkte_pro_kanal = 0;
    Integer messpunkte = 0;
    Integer auswertungsgrad = 0;
    std::string meldung;
};

// The progress line on a terminal: rewritten in place, cleared before any other line.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, bool aktiv) : err_(err), aktiv_(aktiv) {}
    ~ProgressLine() { loeschen(); }
    void zeigen(std::size_t nummer, std::size_t anzahl, const std::string& datei)
    {
        if (!aktiv_)
            return;
        loeschen();
        err_ << "Datei " << nummer << " von " << anzahl << ": " << datei << std::flush;
        sichtbar_ = true;
    }
    void loeschen()
    {
        if (sichtbar_)
            err_ << "\r\x1b[K" << std::flush;
        sichtbar_ = false;
    }

private:
    std::ostream& err_;
    bool aktiv_;
    bool sichtbar_ = false;
};



// A batch writes its files under names derived from the measurement file; a measurement
// file that itself carries such a name (probe.mlg, probe.png, ...) must not be
// overwritten by its own results.
std::string ausgabe_neben(const std::string& messdatei, const std::string& ausgabe)
{
    std::error_code ec;
    if (ausgabe == messdatei || std::filesystem::equivalent(ausgabe, messdatei, ec))
        throw AppError("Die Ausgabedatei " + ausgabe + " wäre die Meßdatei selbst und wird nicht geschrieben");
    return ausgabe;
}

// Writes one result; a failure names the result, since the line names only the
// measurement file.
template <class Write>
void benannt_schreiben(const std::string& ausgabe, Write&& schreiben)
{
    try {
        schreiben();
    } catch (const AppError& e) {
        const std::string text = e.what();
        if (text.find(visible_file_name(ausgabe)) != std::string::npos)
            throw;
        throw AppError(visible_file_name(ausgabe) + ": " + text);
    }
}

// The diagram of the evaluated state as the diagram page draws it with the chosen number
// of grey levels and label interval: stem + ".png" and stem + ".wmf"; and the figure for
// papers, stem + ".svg" and stem + ".pdf".
void diagramme_schreiben(EvaluationState& s, const std::string& messdatei, const CliOptions& optionen,
                         PngWriter* png)
{
    if (png == nullptr && !optionen.wmf)
        return;
    beschriftungs_intervall_waehlen(s, optionen.beschriftung);
    const std::string titel = std::filesystem::path(messdatei).filename().string();
    for (const OutputKind art : {OutputKind::svg, OutputKind::pdf}) {
        const bool gewaehlt = art == OutputKind::svg ? optionen.svg : optionen.pdf;
        if (!gewaehlt || png == nullptr)
            continue;
        const std::string ausgabe = ausgabe_neben(messdatei, output_file_name(s.datei_stamm, art));
        benannt_schreiben(ausgabe, [&] {
            png->figur_schreiben(s, optionen.graustufen, optionen.beschriftung, titel, ausgabe, art == OutputKind::pdf);
        });
    }
    if (optionen.png)
        png->schreiben(s, optionen.graustufen, optionen.beschriftung, ausgabe_neben(messdatei, output_file_name(s.datei_stamm, OutputKind::png)));
    if (optionen.wmf)
        metafile_speichern(metafile_zeichnen(s, optionen.graustufen, optionen.beschriftung),
                           ausgabe_neben(messdatei, output_file_name(s.datei_stamm, OutputKind::wmf)));
}

// Evaluates one file and writes its layouts and diagrams. Returns the failure text,
// empty on success.
std::string datei_auswerten(const EvaluationState& parameter, const RunInputs& vorlage, const std::string& datei,
                            const CliOptions& optionen, PngWriter* png, CliRunView& view)
{
    try {
        const auto s = make_evaluation_state();
        // The run derives the matrix size from these before it reads the file.
        static_cast<Parameters&>(*s) = parameter;
        RunInputs eingaben = vorlage;
        eingaben.dateiname = datei;
        if (auswertung_ausfuehren(*s, eingaben, view) == RunResult::messdauer_zu_gross)
            return view.meldung;
        const DensityMatrix& matrix = optionen.normiert ? s->dichte_matrix_normiert : s->dichte_matrix;
        for (const ExportLayout layout : optionen.layouts) {
            const std::string ausgabe = ausgabe_neben(datei, output_file_name(s->datei_stamm, output_kind_of(layout)));
            benannt_schreiben(ausgabe, [&] { export_schreiben(ausgabe, layout, matrix, s->matrix_groesse); });
        }
        if (optionen.csv) {
            const std::string ausgabe = ausgabe_neben(datei, output_file_name(s->datei_stamm, OutputKind::csv));
            benannt_schreiben(ausgabe, [&] { write_file_replacing(ausgabe, csv_text(*s)); });
        }
        diagramme_schreiben(*s, datei, optionen, png);
        return {};
    } catch (const AppError& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return "Zu wenig Arbeitsspeicher";
    }
}

// Evaluates every measurement file the words name.
int auswerten(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool fortschritt)
{

    CliOptions optionen;
    std::string fehler;
    if (!cli_optionen_lesen(args, optionen, fehler)) {
        err << "vordalix-cli: " << fehler << "\n\n" << cli_aufruf_text();
        return 2;
    }
    if (optionen.hilfe) {
        out << cli_aufruf_text();
        return 0;
    }

    const auto parameter = make_evaluation_state();
    MemoryParameterForm form;
    const std::string parameterdatei =
        optionen.parameterdatei.empty() ? standard_werte_pfad() : optionen.parameterdatei;
    try {
        standard_werte_einlesen(*parameter, form, parameterdatei);
    } catch (const AppError& e) {
        err << visible_file_name(parameterdatei) << ": " << e.what() << "\n";
        return 1;
    }
    if (!form.messages.empty()) {
        for (const RecordedMessage& m : form.messages)
            err << m.text << "\n";
        return 1;
    }
    if (!parameter->parameter_ok) {
        err << "Nicht genügend Parameter\n";
        return 1;
    }
    const RunInputs eingaben = run_inputs_from(form);
    std::optional<PngWriter> png;
    if (optionen.png || optionen.svg || optionen.pdf)
        png.emplace();

    int status = 0;
    ProgressLine zeile(err, fortschritt && optionen.messdateien.size() > 1);
    for (std::size_t k = 0; k < optionen.messdateien.size(); ++k) {
        const std::string& datei = optionen.messdateien[k];
        zeile.zeigen(k + 1, optionen.messdateien.size(), datei);
        CliRunView view;
        const std::string fehlertext = datei_auswerten(*parameter, eingaben, datei, optionen, png ? &*png : nullptr, view);
        zeile.loeschen();
        if (fehlertext.empty()) {
            out << datei << ": " << view.punkte_pro_kanal << " Punkte pro Kanal, " << view.messpunkte
                << " ausgewertet (" << view.auswertungsgrad << " %)\n"
                << std::flush;
        } else {
            err << datei << ": " << fehlertext << "\n" << std::flush;
            status = 1;
        }
    }
    return status;
}

}  // namespace

int cli_ausfuehren(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool fortschritt)
{
    // The one error path of the program: whatever escapes a step ends here with its text
    // and status 1, never as an abort.
    try {
        if (!args.empty() && args[0] == "params")
            return params_command(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
        return auswerten(args, out, err, fortschritt);
    } catch (const std::bad_alloc&) {
        err << "Zu wenig Arbeitsspeicher\n";
    } catch (const std::exception& e) {
        err << e.what() << "\n";
    }
    return 1;
}

}  // namespace vordalix
