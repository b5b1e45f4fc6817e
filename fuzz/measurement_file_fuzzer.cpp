// Measurement file reader: any bytes as a measurement file. Reading must never crash or
// store beyond messwerte, and it must agree with a plain reference reader built from the
// general helpers only (LineReader for the lines, the general number text for every
// value): the same sampling rate, start time, count and values, bit for bit, or the
// same error text with the same items written up to the error. That pins the reader's
// own line search, its reading in pieces and its short cut for data values to the rules
// they stand in for.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "import/measurement_file.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/line_stream.h"
#include "state/number_text.h"
#include "state/text_file.h"

using namespace vordalix;

namespace {

// The items the reader writes, as the reference computes them.
struct Referenz {
    Real abtast_frequenz;
    Real start_zeit;
    Integer anzahl_werte = 0;
    OneBasedArray<Single, max_messwerte> messwerte;
    std::optional<std::string> fehler;
};

std::string mit_komma(std::string text)
{
    for (char& c : text)
        if (c == '.')
            c = decimal_separator();
    return text;
}

Extended kopfwert(const std::string& datei, std::string_view kennung, const char* fehlt)
{
    LineReader zeilen(datei);
    while (!zeilen.eof()) {
        const std::string_view zeile = zeilen.next_line();
        if (zeile.starts_with(kennung)) {
            const std::size_t anfang = kennung.size() + 1;
            return text_to_real(mit_komma(std::string(zeile.size() > anfang ? zeile.substr(anfang) : std::string_view())));
        }
    }
    throw AppError(fehlt);
}

void referenz_lesen(const std::string& datei, Referenz& r)
{
    r.abtast_frequenz = Real::from(checked_div(1.0L, kopfwert(datei, "XSCALE =", meldung::xscale_fehlt)));
    r.start_zeit = Real::from(kopfwert(datei, "XOFFSET =", meldung::xoffset_fehlt));
    r.anzahl_werte = 0;
    LineReader zeilen(datei);
    for (;;) {
        if (zeilen.eof())
            throw AppError(meldung::dataval_fehlt);
        if (zeilen.next_line() == "DATAVAL")
            break;
    }
    while (!zeilen.eof()) {
        std::string zeile = zeilen.read_line();
        if (zeile.empty())
            continue;
        zeile.pop_back();
        if (zeile.empty())
            continue;
        if (r.anzahl_werte == max_messwerte)
            throw AppError(meldung::zu_viele_werte);
        const Single wert = store_single(text_to_real(mit_komma(zeile)));
        ++r.anzahl_werte;
        r.messwerte[r.anzahl_werte] = wert;
    }
}

bool gleich(Single a, Single b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void pruefen(const std::string& datei, EvaluationState& s, std::size_t stueck)
{
    // Values an earlier file left beyond the new count must not matter; the header
    // items start from zero on both sides, since a failed search leaves them.
    s.abtast_frequenz = Real();
    s.start_zeit = Real();
    s.anzahl_werte = -1;
    std::optional<std::string> fehler;
    try {
        // Read in one piece, or in small pieces as a file is read, so that lines and
        // line ends straddling two pieces are covered.
        if (stueck == 0) {
            messdatei_aus_bytes_lesen(s, datei);
        } else {
            LineStream zeilen = LineStream::of_bytes_in_pieces(datei, stueck);
            messdatei_lesen(s, zeilen);
        }
    } catch (const AppError& e) {
        fehler = e.what();
    }

    static Referenz r;
    r.abtast_frequenz = Real();
    r.start_zeit = Real();
    r.anzahl_werte = -1;
    try {
        referenz_lesen(datei, r);
    } catch (const AppError& e) {
        r.fehler = e.what();
    }

    if (fehler != r.fehler)
        std::abort();
    if (!(s.abtast_frequenz == r.abtast_frequenz) || !(s.start_zeit == r.start_zeit))
        std::abort();
    if (s.anzahl_werte != r.anzahl_werte || s.anzahl_werte > max_messwerte)
        std::abort();
    for (Integer k = 1; k <= s.anzahl_werte; ++k)
        if (!gleich(s.messwerte[k], r.messwerte[k]))
            std::abort();
    r.fehler.reset();

    // The per-channel counts must stay within the file for every choice of channels.
    if (!fehler) {
        for (int kanaele = 0; kanaele < 4; ++kanaele) {
            const Channels k{true, true, (kanaele & 1) != 0, (kanaele & 2) != 0};
            const Integer pro_kanal = anzahl_datenpunkte_pro_kanal_berechnen(s, k);
            if (pro_kanal < 0 || pro_kanal * 2 > s.anzahl_werte)
                std::abort();
        }
        s.Tmess = Real::from(0.5L);
        try {
            anzahl_messpunkte_pro_kanal_berechnen(s);
        } catch (const AppError&) {
            // A rate beyond the Integer range is refused with an error, never wrapped.
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<EvaluationState> s = make_evaluation_state();
    const std::string datei(reinterpret_cast<const char*>(data), size);
    // The input's length chooses the separator and whether the bytes come in one piece
    // or in small ones, so that each run reads once and every combination is covered.
    set_decimal_separator(size % 2 == 0 ? ',' : '.');
    pruefen(datei, *s, (size / 2) % 2 == 0 ? 0 : 1 + size % 17);
    return 0;
}
