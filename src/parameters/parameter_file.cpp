#include "parameters/parameter_file.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "import/measurement_file.h"
#include "parameters/box_clicks.h"
#include "parameters/parameter_messages.h"
#include "parameters/readiness_check.h"
#include "state/app_error.h"
#include "state/number_text.h"
#include "state/line_stream.h"
#include "state/quoted_input.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

std::string umgebung(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string heimatordner()
{
    std::string home = umgebung("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
            home = pw->pw_dir;
    }
    return home;
}

void wert_anwenden(EvaluationState& s, ParameterForm& form, const ParameterPair& paar, std::string wert)
{
    switch (paar.kind) {
    case ParameterPair::Kind::box:
        box_setzen(s, form, paar.box, wert == "TRUE");
        return;
    case ParameterPair::Kind::integer: {
        punkt_in_komma_umwandeln(wert);
        const Integer v = text_to_integer(wert);
        s.*paar.integer_wert = v;
        s.*paar.ok = true;
        form.set_text(paar.feld, integer_to_text(v));
        return;
    }
    case ParameterPair::Kind::real: {
        punkt_in_komma_umwandeln(wert);
        const Real v = Real::from(text_to_real(wert));
        s.*paar.real_wert = v;
        s.*paar.ok = true;
        form.set_text(paar.feld, real_to_text(v.value()));
        return;
    }
    }
}

}  // namespace

std::string standard_werte_pfad()
{
    std::filesystem::path ordner;
    if (const std::string xdg = umgebung("XDG_CONFIG_HOME"); !xdg.empty())
        ordner = xdg;
    else
        ordner = std::filesystem::path(heimatordner()) / ".config";
    return (ordner / "vordalix" / "default.val").string();
}

void standard_werte_speichern(const EvaluationState& s, const ParameterForm& form, const std::string& pfad)
{
    const std::string text = standard_werte_text(s, form);
    const std::filesystem::path ordner = std::filesystem::path(pfad).parent_path();
    if (!ordner.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(ordner, ec);
        if (ec)
            throw_io_error_from_errno(ec.value());
    }
    write_file_replacing(pfad, text);
}

std::string datei_fehlt_text(const std::string& pfad)
{
    if (pfad.empty() || pfad == standard_werte_pfad())
        return meldung::datei_fehlt;
    return "Die Datei \"" + visible_file_name(pfad) + "\" konnte nicht geladen werden!";
}

void standard_werte_lesen(EvaluationState& s, ParameterForm& form, LineStream& datei)
{
    const auto& paare = parameter_pairs();
    while (!datei.eof()) {
        // After a key has matched, its value text is compared with the keys that
        // follow it in this pass, as the current line would be.
        // A view of the stream's line: valid until the next line is read, which happens
        // only when a key matches and the view moves on to the value line.
        std::string_view zeile = datei.next_line();
        for (const ParameterPair& paar : paare) {
            if (zeile == paar.key) {
                zeile = datei.next_line();
                // A value longer than a line can be kept is no number.
                if (datei.last_line_cut() && paar.kind != ParameterPair::Kind::box)
                    throw AppError(paar.kind == ParameterPair::Kind::integer ? integer_conversion_error_text(zeile)
                                                                          : real_conversion_error_text(zeile));
                wert_anwenden(s, form, paar, std::string(zeile));
            }
        }
    }
    oeffnencheck(s, form);
    store_matrix_size(s);
}

void standard_werte_aus_bytes_lesen(EvaluationState& s, ParameterForm& form, std::string_view bytes)
{
    LineStream datei = LineStream::of_bytes(bytes);
    standard_werte_lesen(s, form, datei);
}

void standard_werte_einlesen(EvaluationState& s, ParameterForm& form, const std::string& pfad)
{
    std::error_code ec;
    if (pfad.empty() || !std::filesystem::exists(pfad, ec)) {
        form.message(MessageKind::information, datei_fehlt_text(pfad));
        return;
    }
    LineStream datei = LineStream::open_file(pfad);
    standard_werte_lesen(s, form, datei);
}

}  // namespace vordalix
