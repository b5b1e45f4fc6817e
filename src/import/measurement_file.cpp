#include "import/measurement_file.h"

#include <optional>
#include <vector>

#include "import/file_number_text.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/number_text.h"
#include "state/line_stream.h"

namespace vordalix {

namespace {

// The text after the key of the first line that starts with it; the one character
// right after the key (normally a blank) is skipped unseen.
struct HeaderLine {
    explicit HeaderLine(std::string_view k) : kennung(k) {}

    std::string_view kennung;
    bool gefunden = false;
    bool gekappt = false;  // longer than a line can be kept
    std::string text;

    void pruefen(std::string_view zeile, bool zeile_gekappt)
    {
        if (gefunden || !zeile.starts_with(kennung))
            return;
        gefunden = true;
        gekappt = zeile_gekappt;
        const std::size_t anfang = kennung.size() + 1;
        text = std::string(zeile.size() > anfang ? zeile.substr(anfang) : std::string_view());
    }

    Extended wert(const char* fehlt)
    {
        if (!gefunden)
            throw AppError(fehlt);
        punkt_in_komma_umwandeln(text);
        if (gekappt)
            throw AppError(real_conversion_error_text(text));
        return text_to_real(text);
    }
};

// The values of the data section as they are read, before they replace messwerte:
// a file that fails in its header leaves the last values in place. Allocated once.
std::vector<Single>& gelesene_werte()
{
    static thread_local std::vector<Single> werte = [] {
        std::vector<Single> v;
        v.reserve(static_cast<std::size_t>(max_messwerte));
        return v;
    }();
    werte.clear();
    return werte;
}

bool ist_folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void punkt_in_komma_umwandeln(std::string& text)
{
    const char separator = decimal_separator();
    for (char& c : text)
        if (c == '.')
            c = separator;
}

std::string datei_stamm_bilden(const std::string& dateiname)
{
    // File names are UTF-8: a character is a lead byte with its continuation bytes.
    std::size_t schnitt = dateiname.size();
    int zeichen = 0;
    while (schnitt > 0 && zeichen < 4) {
        --schnitt;
        while (schnitt > 0 && ist_folgebyte(dateiname[schnitt]))
            --schnitt;
        ++zeichen;
    }
    if (zeichen < 4)
        return dateiname;
    return dateiname.substr(0, schnitt);
}

void messdatei_lesen(EvaluationState& s, LineStream& zeilen)
{
    // One pass over the file: the first "XSCALE =" and "XOFFSET =" lines may stand
    // anywhere, the data section included; the values follow the first "DATAVAL" line.
    // The items are then written in the order the user's messages name them.
    HeaderLine xscale{"XSCALE ="};
    HeaderLine xoffset{"XOFFSET ="};
    std::vector<Single>& werte = gelesene_werte();
    bool daten = false;
    std::optional<std::string> datenfehler;
    const char separator = decimal_separator();
    while (!zeilen.eof()) {
        std::string_view zeile = zeilen.next_line();
        const bool gekappt = zeilen.last_line_cut();
        xscale.pruefen(zeile, gekappt);
        xoffset.pruefen(zeile, gekappt);
        if (!daten) {
            daten = zeile == "DATAVAL";
            continue;
        }
        if (datenfehler) {
            if (xscale.gefunden && xoffset.gefunden)
                break;  // nothing further can change the outcome
            continue;
        }
        // Each value is followed by one more character, dropped unseen; a line that is
        // then empty holds no value.
        if (zeile.size() <= 1)
            continue;
        if (!gekappt)
            zeile.remove_suffix(1);
        if (werte.size() == static_cast<std::size_t>(max_messwerte)) {
            datenfehler = meldung::zu_viele_werte;
            continue;
        }
        Single messwert = 0;
        bool gelesen = false;
        try {
            gelesen = !gekappt && try_file_text_to_single(zeile, separator, messwert);
        } catch (const AppError& e) {
            datenfehler = e.what();  // a value beyond the range of a Single
            continue;
        }
        if (!gelesen) {
            std::string text(zeile);
            punkt_in_komma_umwandeln(text);
            datenfehler = real_conversion_error_text(text);
            continue;
        }
        werte.push_back(messwert);
    }

    // The interval stays in extended precision; only the rate is rounded to a Real.
    s.abtast_frequenz = Real::from(checked_div(1.0L, xscale.wert(meldung::xscale_fehlt)));
    s.start_zeit = Real::from(xoffset.wert(meldung::xoffset_fehlt));
    s.anzahl_werte = 0;
    if (!daten)
        throw AppError(meldung::dataval_fehlt);
    // anzahl_werte counts only values actually stored, also when a value fails.
    for (const Single wert : werte)
        s.messwerte[++s.anzahl_werte] = wert;
    if (datenfehler)
        throw AppError(*datenfehler);
}

void messdatei_aus_bytes_lesen(EvaluationState& s, std::string_view datei)
{
    LineStream zeilen = LineStream::of_bytes(datei);
    messdatei_lesen(s, zeilen);
}

void datei_einlesen(EvaluationState& s, const std::string& dateiname)
{
    s.datei_stamm = datei_stamm_bilden(dateiname);
    LineStream zeilen = LineStream::open_file(dateiname);
    messdatei_lesen(s, zeilen);
}

Integer anzahl_datenpunkte_pro_kanal_berechnen(EvaluationState& s, const Channels& k)
{
    if (k.kanal1 && k.kanal2) {
        const Integer kanaele = 2 + (k.kanal3 ? 1 : 0) + (k.kanal4 ? 1 : 0);
        s.anzahl_datenpunkte_pro_kanal = s.anzahl_werte / kanaele;
    }
    return s.anzahl_datenpunkte_pro_kanal;
}

Integer anzahl_messpunkte_pro_kanal_berechnen(EvaluationState& s)
{
    s.anzahl_messpunkte_pro_kanal = trunc_integer(s.Tmess.value() * s.abtast_frequenz.value());
    return s.anzahl_messpunkte_pro_kanal;
}

}  // namespace vordalix
