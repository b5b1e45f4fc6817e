// Metafile of the density diagram over any state the diagram page can meet: a matrix
// size from 0 to 210 (beyond the 201 rows the matrix holds), class values stepped or
// arbitrary, counts sparse or everywhere, the grey-level list's text, the label
// choices and the screen resolution all come from the input. Recording must never
// crash; when it succeeds the bytes must walk cleanly as a placeable Windows metafile
// from its 22-byte header to the end record.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "diagram/axis_labels.h"
#include "diagram/diagram_choices.h"
#include "diagram/metafile_diagram.h"
#include "state/app_error.h"
#include "state/number_text.h"

using namespace vordalix;

namespace {

class SilentMessages : public Messages {
public:
    Answer message(MessageKind, const std::string&, Buttons = Buttons::ok) override { return Answer::ok; }
};

std::uint16_t u16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}
std::uint32_t u32(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

void muss(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

// The placeable header, the metafile header and every record up to the end record,
// which must be the last thing in the file. Objects are created at the lowest free
// index and selected or deleted only while they exist.
void metafile_pruefen(const std::string& b)
{
    muss(b.size() >= 22 + 18 && b.size() % 2 == 0);
    muss(u32(b, 0) == wmf::placeable_key);
    muss(u16(b, 4) == 0);                      // handle
    muss(u16(b, 6) == 0 && u16(b, 8) == 0);    // bounding box left, top
    muss(u16(b, 10) > 0 && u16(b, 12) > 0);    // right, bottom
    muss(u16(b, 14) == wmf::units_per_inch);
    muss(u32(b, 16) == 0);                     // reserved
    std::uint16_t pruefsumme = 0;
    for (std::size_t at = 0; at < 20; at += 2)
        pruefsumme ^= u16(b, at);
    muss(u16(b, 20) == pruefsumme);

    const std::size_t kopf = 22;
    muss(u16(b, kopf) == 2);                   // on disk
    muss(u16(b, kopf + 2) == 9);               // header size in words
    muss(u16(b, kopf + 4) == 0x0300);
    muss(u32(b, kopf + 6) == (b.size() - 22) / 2);
    const std::uint16_t objekte = u16(b, kopf + 10);
    const std::uint32_t groesster_angegeben = u32(b, kopf + 12);
    muss(u16(b, kopf + 16) == 0);

    std::vector<bool> belegt(objekte, false);
    int hoechster_index = -1;
    std::uint32_t groesster = 0;
    std::size_t pos = kopf + 18;
    bool ende = false;
    while (!ende) {
        muss(pos + 6 <= b.size());
        const std::uint32_t groesse = u32(b, pos);
        const std::uint16_t funktion = u16(b, pos + 4);
        muss(groesse >= 3 && pos + 2 * std::size_t{groesse} <= b.size());
        groesster = std::max(groesster, groesse);
        const auto parameter = [&](std::size_t k) { return u16(b, pos + 6 + 2 * k); };
        switch (funktion) {
        case wmf::eof:
            muss(groesse == 3);
            ende = true;
            break;
        case wmf::create_pen_indirect:
        case wmf::create_brush_indirect:
        case wmf::create_font_indirect: {
            muss(groesse == (funktion == wmf::create_pen_indirect     ? 8u
                             : funktion == wmf::create_brush_indirect ? 7u
                                                                      : 28u));
            const auto frei = std::find(belegt.begin(), belegt.end(), false);
            muss(frei != belegt.end());
            *frei = true;
            hoechster_index = std::max(hoechster_index, static_cast<int>(frei - belegt.begin()));
            break;
        }
        case wmf::select_object:
        case wmf::delete_object: {
            muss(groesse == 4);
            const std::uint16_t index = parameter(0);
            muss(index < belegt.size() && belegt[index]);
            if (funktion == wmf::delete_object)
                belegt[index] = false;
            break;
        }
        case wmf::set_bk_mode:
        case wmf::set_map_mode:
            muss(groesse == 4);
            break;
        case wmf::set_bk_color:
        case wmf::set_text_color:
        case wmf::set_window_org:
        case wmf::set_window_ext:
        case wmf::line_to:
        case wmf::move_to:
            muss(groesse == 5);
            break;
        case wmf::rectangle:
            muss(groesse == 7);
            break;
        case wmf::text_out:
            muss(groesse >= 6 && groesse == 6 + (std::uint32_t{parameter(0)} + 1) / 2);
            break;
        default:
            std::abort();  // a record the recorder never writes
        }
        pos += 2 * std::size_t{groesse};
    }
    muss(pos == b.size());
    muss(groesster == groesster_angegeben);
    muss(static_cast<int>(objekte) == hoechster_index + 1);
}

std::string auswahl_text(FuzzedDataProvider& fdp, const std::vector<std::string>& vorlagen)
{
    const std::size_t k = fdp.ConsumeIntegralInRange<std::size_t>(0, vorlagen.size());
    return k < vorlagen.size() ? vorlagen[k] : fdp.ConsumeRandomLengthString(16);
}

void zustand_fuellen(FuzzedDataProvider& fdp, EvaluationState& s)
{
    s.matrix_groesse = fdp.ConsumeIntegralInRange<Integer>(0, 210);
    s.anzahl_datenpunkte_pro_kanal = fdp.ConsumeIntegralInRange<Integer>(0, max_kraftpaare);
    s.beschriftungs_intervall = 0;
    s.skalierung_mitte = 0;
    const Integer n = std::min(s.matrix_groesse, max_matrix_groesse);

    // Class values: stepped from a lower bound as a run writes them, or anything.
    if (fdp.ConsumeBool()) {
        const float anfang = fdp.ConsumeFloatingPointInRange<float>(-5000.0f, 5000.0f);
        const float schritt = fdp.ConsumeFloatingPointInRange<float>(-100.0f, 100.0f);
        for (Integer i = 2; i <= n; ++i) {
            const float wert = anfang + static_cast<float>(i - 2) * schritt;
            s.dichte_matrix(i, 1) = wert;
            s.dichte_matrix(1, n - i + 2) = wert;
        }
    } else {
        for (Integer i = 2; i <= n; ++i) {
            s.dichte_matrix(i, 1) = fdp.ConsumeFloatingPoint<float>();
            s.dichte_matrix(1, i) = fdp.ConsumeFloatingPoint<float>();
        }
    }

    // Counts: a pattern over every cell, or a few cells set one by one.
    for (Integer i = 2; i <= max_matrix_groesse; ++i)
        for (Integer j = 2; j <= max_matrix_groesse; ++j)
            s.dichte_matrix(i, j) = 0.0f;
    if (n >= 2 && fdp.ConsumeBool()) {
        const auto modul = fdp.ConsumeIntegralInRange<std::uint32_t>(1, 70000);
        const auto faktor = fdp.ConsumeIntegral<std::uint32_t>();
        for (Integer i = 2; i <= n; ++i)
            for (Integer j = 2; j <= n; ++j)
                s.dichte_matrix(i, j) = static_cast<float>(
                    (static_cast<std::uint32_t>(i * 211 + j) * faktor) % modul);
    } else if (n >= 2) {
        const auto zellen = fdp.ConsumeIntegralInRange<int>(0, 500);
        for (int k = 0; k < zellen && fdp.remaining_bytes() > 0; ++k) {
            const auto i = fdp.ConsumeIntegralInRange<Integer>(2, n);
            const auto j = fdp.ConsumeIntegralInRange<Integer>(2, n);
            s.dichte_matrix(i, j) = fdp.ConsumeBool() ? static_cast<float>(fdp.ConsumeIntegral<std::uint16_t>())
                                                      : fdp.ConsumeFloatingPoint<float>();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<EvaluationState> s = [] {
        auto state = make_evaluation_state();
        graustufen_berechnen(*state);
        return state;
    }();
    set_decimal_separator(',');
    FuzzedDataProvider fdp(data, size);
    zustand_fuellen(fdp, *s);

    SilentMessages meldungen;
    GreyLevelChoice wahl;
    const std::string graustufen_text =
        auswahl_text(fdp, {"8", "1", "2", "16", "255", "256", "257", "1000", "2147483647", "0", "-4", "", "8 "});
    const Integer anzahl = anzahl_graustufen_lesen(wahl, graustufen_text, meldungen);
    if (anzahl < 1)
        std::abort();

    const std::vector<std::string> beschriftungen = {skalierung_automatisch, "jedes 1.", "jedes 2.", "jedes 3.",
                                                     "jedes 5.", "jedes 10.", "jedes 11.", ""};
    std::string beschriftung = skalierung_automatisch;
    for (int wahl_nr = fdp.ConsumeIntegralInRange<int>(0, 2); wahl_nr > 0; --wahl_nr) {
        beschriftung = auswahl_text(fdp, beschriftungen);
        beschriftungs_intervall_waehlen(*s, beschriftung);
    }
    const Integer dpi = fdp.ConsumeBool() ? bildschirm_dpi : fdp.ConsumeIntegralInRange<Integer>(-10, 1200);

    s->diagramm_metafile.reset();
    try {
        const MetafilePicture& bild = metafile_zeichnen(*s, anzahl, beschriftung, dpi);
        if (diagramm_metafile_von(*s) != &bild)
            std::abort();
        metafile_pruefen(bild.bytes());
    } catch (const AppError&) {
        // A computation refused the state (a count beyond the Real range): nothing recorded.
        if (s->diagramm_metafile)
            std::abort();
    }
    return 0;
}
