// SPDX-License-Identifier: MIT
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
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
std::uint32_t u32(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

void must(bool condition)
{
    if (!condition)
        std::abort();
}

// The placeable header, the metafile header and every record up to the end record,
// which must be the last thing in the file. Objects are created at the lowest free
// index and selected or deleted only while they exist.
void check_metafile(const std::string& b, Integer dpi)
{
    must(b.size() >= 22 + 18 && b.size() % 2 == 0);
    must(u32(b, 0) == wmf::placeable_key);
    must(u16(b, 4) == 0);                          // handle
    must(u16(b, 6) == 0 && u16(b, 8) == 0);        // bounding box left, top
    must(u16(b, 10) == 535 && u16(b, 12) == 525);  // right, bottom: the window in pixels
    must(u16(b, 14) == dpi);                       // pixels per inch
    must(u32(b, 16) == 0);                         // reserved
    std::uint16_t checksum = 0;
    for (std::size_t at = 0; at < 20; at += 2)
        checksum ^= u16(b, at);
    must(u16(b, 20) == checksum);

    const std::size_t header = 22;
    must(u16(b, header) == wmf::memory_metafile);
    must(u16(b, header + 2) == 9);  // header size in words
    must(u16(b, header + 4) == 0x0300);
    must(u32(b, header + 6) == (b.size() - 22) / 2);
    const std::uint16_t objects = u16(b, header + 10);
    const std::uint32_t largest_given = u32(b, header + 12);
    must(u16(b, header + 16) == 0);

    std::vector<bool> in_use(objects, false);
    int highest_index = -1;
    std::uint32_t largest = 0;
    std::size_t pos = header + 18;
    bool at_end = false;
    while (!at_end) {
        must(pos + 6 <= b.size());
        const std::uint32_t size = u32(b, pos);
        const std::uint16_t function = u16(b, pos + 4);
        must(size >= 3 && pos + 2 * std::size_t{size} <= b.size());
        largest = std::max(largest, size);
        const auto parameter = [&](std::size_t k) { return u16(b, pos + 6 + 2 * k); };
        switch (function) {
        case wmf::eof:
            must(size == 3);
            at_end = true;
            break;
        case wmf::create_pen_indirect:
        case wmf::create_brush_indirect:
        case wmf::create_font_indirect: {
            must(size
                 == (function == wmf::create_pen_indirect     ? 8u
                     : function == wmf::create_brush_indirect ? 7u
                                                              : 28u));
            const auto slot = std::find(in_use.begin(), in_use.end(), false);
            must(slot != in_use.end());
            *slot = true;
            highest_index = std::max(highest_index, static_cast<int>(slot - in_use.begin()));
            break;
        }
        case wmf::select_object:
        case wmf::delete_object: {
            must(size == 4);
            const std::uint16_t index = parameter(0);
            must(index < in_use.size() && in_use[index]);
            if (function == wmf::delete_object)
                in_use[index] = false;
            break;
        }
        case wmf::set_bk_mode:
        case wmf::set_map_mode: must(size == 4); break;
        case wmf::set_bk_color:
        case wmf::set_text_color:
        case wmf::set_window_org:
        case wmf::set_window_ext:
        case wmf::line_to:
        case wmf::move_to: must(size == 5); break;
        case wmf::rectangle: must(size == 7); break;
        case wmf::text_out: must(size >= 6 && size == 6 + (std::uint32_t{parameter(0)} + 1) / 2); break;
        default: std::abort();  // a record the recorder never writes
        }
        pos += 2 * std::size_t{size};
    }
    must(pos == b.size());
    must(largest == largest_given);
    must(static_cast<int>(objects) == highest_index + 1);
}

std::string selection_text(FuzzedDataProvider& fdp, const std::vector<std::string>& templates)
{
    const std::size_t k = fdp.ConsumeIntegralInRange<std::size_t>(0, templates.size());
    return k < templates.size() ? templates[k] : fdp.ConsumeRandomLengthString(16);
}

void fill_state(FuzzedDataProvider& fdp, EvaluationState& s)
{
    s.matrix_groesse = fdp.ConsumeIntegralInRange<Integer>(0, 210);
    s.anzahl_datenpunkte_pro_kanal = fdp.ConsumeIntegralInRange<Integer>(0, max_force_pairs);
    s.beschriftungs_intervall = 0;
    s.skalierung_mitte = 0;
    const Integer n = std::min(s.matrix_groesse, max_matrix_size);

    // Class values: stepped from a lower bound as a run writes them, or anything.
    if (fdp.ConsumeBool()) {
        const float begin = fdp.ConsumeFloatingPointInRange<float>(-5000.0f, 5000.0f);
        const float step = fdp.ConsumeFloatingPointInRange<float>(-100.0f, 100.0f);
        for (Integer i = 2; i <= n; ++i) {
            const float value = begin + static_cast<float>(i - 2) * step;
            s.dichte_matrix(i, 1) = value;
            s.dichte_matrix(1, n - i + 2) = value;
        }
    } else {
        for (Integer i = 2; i <= n; ++i) {
            s.dichte_matrix(i, 1) = fdp.ConsumeFloatingPoint<float>();
            s.dichte_matrix(1, i) = fdp.ConsumeFloatingPoint<float>();
        }
    }

    // Counts: a pattern over every cell, or a few cells set one by one.
    for (Integer i = 2; i <= max_matrix_size; ++i)
        for (Integer j = 2; j <= max_matrix_size; ++j)
            s.dichte_matrix(i, j) = 0.0f;
    if (n >= 2 && fdp.ConsumeBool()) {
        const auto modulus = fdp.ConsumeIntegralInRange<std::uint32_t>(1, 70000);
        const auto factor = fdp.ConsumeIntegral<std::uint32_t>();
        for (Integer i = 2; i <= n; ++i)
            for (Integer j = 2; j <= n; ++j)
                s.dichte_matrix(i,
                                j) = static_cast<float>((static_cast<std::uint32_t>(i * 211 + j) * factor) % modulus);
    } else if (n >= 2) {
        const auto cells = fdp.ConsumeIntegralInRange<int>(0, 500);
        for (int k = 0; k < cells && fdp.remaining_bytes() > 0; ++k) {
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
    fill_state(fdp, *s);

    SilentMessages messages;
    GreyLevelChoice choice;
    const std::string grey_level_text = selection_text(
        fdp, {"8", "1", "2", "16", "255", "256", "257", "1000", "2147483647", "0", "-4", "", "8 "});
    const Integer count = read_grey_level_count(choice, grey_level_text, messages);
    if (count < 1)
        std::abort();

    const std::vector<std::string> labels = {automatic_scaling, "jedes 1.",  "jedes 2.",  "jedes 3.",
                                             "jedes 5.",        "jedes 10.", "jedes 11.", ""};
    std::string labelling = automatic_scaling;
    for (int choices_left = fdp.ConsumeIntegralInRange<int>(0, 2); choices_left > 0; --choices_left) {
        labelling = selection_text(fdp, labels);
        choose_label_interval(*s, labelling);
    }
    const Integer dpi = fdp.ConsumeBool() ? screen_dpi : fdp.ConsumeIntegralInRange<Integer>(-10, 1200);

    s->diagramm_metafile.reset();
    try {
        const MetafilePicture& image = metafile_zeichnen(*s, count, labelling, dpi);
        if (metafile_of(*s) != &image)
            std::abort();
        check_metafile(image.bytes(), dpi > 0 ? dpi : screen_dpi);
    } catch (const AppError&) {
        // A computation refused the state (a count beyond the Real range): nothing recorded.
        if (s->diagramm_metafile)
            std::abort();
    }
    return 0;
}
