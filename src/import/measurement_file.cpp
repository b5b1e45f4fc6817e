#include "import/measurement_file.h"

#include <optional>

#include "import/byte_lines.h"
#include "import/file_number_text.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/number_text.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// The text after the key of the first line that starts with it; the one character
// right after the key (normally a blank) is skipped unseen. None when no line starts
// with the key: the search runs over the whole file, the data section included.
std::optional<std::string> kopfwert_suchen(std::string_view datei, std::string_view kennung)
{
    ByteLines zeilen(datei);
    while (!zeilen.eof()) {
        const std::string_view zeile = zeilen.next_line();
        if (zeile.starts_with(kennung)) {
            const std::size_t anfang = kennung.size() + 1;
            return std::string(zeile.size() > anfang ? zeile.substr(anfang) : std::string_view());
        }
    }
    return std::nullopt;
}

Extended kopfwert_einlesen(std::string_view datei, std::string_view kennung, const char* fehlt)
{
    std::optional<std::string> text = kopfwert_suchen(datei, kennung);
    if (!text)
        throw AppError(fehlt);
    punkt_in_komma_umwandeln(*text);
    return text_to_real(*text);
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

void abtast_frequenz_einlesen(EvaluationState& s, std::string_view datei)
{
    // The interval stays in extended precision; only the rate is rounded to a Real.
    const Extended intervall = kopfwert_einlesen(datei, "XSCALE =", meldung::xscale_fehlt);
    s.abtast_frequenz = Real::from(checked_div(1.0L, intervall));
}

void start_zeit_einlesen(EvaluationState& s, std::string_view datei)
{
    s.start_zeit = Real::from(kopfwert_einlesen(datei, "XOFFSET =", meldung::xoffset_fehlt));
}

void messwerte_einlesen(EvaluationState& s, std::string_view datei)
{
    s.anzahl_werte = 0;
    ByteLines zeilen(datei);
    for (;;) {
        if (zeilen.eof())
            throw AppError(meldung::dataval_fehlt);
        if (zeilen.next_line() == "DATAVAL")
            break;
    }
    const char separator = decimal_separator();
    while (!zeilen.eof()) {
        std::string_view zeile = zeilen.next_line();
        // Each value is followed by one more character, dropped unseen; a line that is
        // then empty holds no value.
        if (zeile.size() <= 1)
            continue;
        zeile.remove_suffix(1);
        if (s.anzahl_werte == max_messwerte)
            throw AppError(meldung::zu_viele_werte);
        Single messwert = 0;
        if (!try_file_text_to_single(zeile, separator, messwert)) {
            std::string text(zeile);
            punkt_in_komma_umwandeln(text);
            throw AppError(real_conversion_error_text(text));
        }
        // anzahl_werte counts only values actually stored, also when a value fails.
        ++s.anzahl_werte;
        s.messwerte[s.anzahl_werte] = messwert;
    }
}

void datei_einlesen(EvaluationState& s, const std::string& dateiname)
{
    s.datei_stamm = datei_stamm_bilden(dateiname);
    const std::string datei = read_file_bytes(dateiname);
    abtast_frequenz_einlesen(s, datei);
    start_zeit_einlesen(s, datei);
    messwerte_einlesen(s, datei);
}

Integer anzahl_datenpunkte_pro_kanal_berechnen(EvaluationState& s, const Kanaele& k)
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
