// SPDX-License-Identifier: MIT
#include "diagram/metafile_recorder.h"

#include <algorithm>
#include <limits>

namespace vordalix {

namespace {

// Coordinates are signed 16-bit in the file; the diagram stays far inside that range,
// anything beyond is held at its edge rather than wrapped.
std::uint16_t coordinate(Integer v)
{
    const Integer k = std::clamp<Integer>(v, std::numeric_limits<std::int16_t>::min(),
                                          std::numeric_limits<std::int16_t>::max());
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(k));
}

std::uint16_t colour_lo(Colour c) { return static_cast<std::uint16_t>(c & 0xFFFFu); }
std::uint16_t colour_hi(Colour c) { return static_cast<std::uint16_t>((c >> 16) & 0xFFu); }

void put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A size or resolution of the header: positive and within a signed 16-bit word.
std::uint16_t header_word(Integer v)
{
    return static_cast<std::uint16_t>(std::clamp<Integer>(v, 1, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

MetafileRecorder::MetafileRecorder(Integer width, Integer height, Integer dpi)
    : width_(width), height_(height), dpi_(dpi > 0 ? dpi : screen_dpi)
{
    record(wmf::set_map_mode, {wmf::mm_anisotropic});
    record(wmf::set_window_org, {0, 0});
    record(wmf::set_window_ext, {coordinate(height_), coordinate(width_)});
}

void MetafileRecorder::record(std::uint16_t function, std::initializer_list<std::uint16_t> params)
{
    record_words(function, std::vector<std::uint16_t>(params));
}

void MetafileRecorder::record_words(std::uint16_t function, const std::vector<std::uint16_t>& params)
{
    if (finished_)
        return;
    const auto size = static_cast<std::uint32_t>(3 + params.size());
    words_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
    words_.push_back(static_cast<std::uint16_t>(size >> 16));
    words_.push_back(function);
    words_.insert(words_.end(), params.begin(), params.end());
    largest_record_ = std::max(largest_record_, size);
}

Integer MetafileRecorder::create_object(std::uint16_t function, const std::vector<std::uint16_t>& params)
{
    const auto slot = std::find(object_used_.begin(), object_used_.end(), false);
    const auto index = static_cast<Integer>(slot - object_used_.begin());
    if (slot == object_used_.end())
        object_used_.push_back(true);
    else
        *slot = true;
    record_words(function, params);
    return index;
}

void MetafileRecorder::replace_selected(Selected& selected, Integer new_index)
{
    record(wmf::select_object, {static_cast<std::uint16_t>(new_index)});
    if (selected.index >= 0) {
        record(wmf::delete_object, {static_cast<std::uint16_t>(selected.index)});
        object_used_[static_cast<std::size_t>(selected.index)] = false;
    }
    selected.index = new_index;
}

void MetafileRecorder::select_pen()
{
    if (pen_selected_.colour == pen_)
        return;
    // Solid, width 0 (one pixel whatever the mapping), colour.
    const Integer index = create_object(wmf::create_pen_indirect, {0, 0, 0, colour_lo(pen_), colour_hi(pen_)});
    replace_selected(pen_selected_, index);
    pen_selected_.colour = pen_;
}

void MetafileRecorder::select_brush()
{
    if (brush_selected_.colour == brush_)
        return;
    // Solid, colour, hatch unused.
    const Integer index = create_object(wmf::create_brush_indirect, {0, colour_lo(brush_), colour_hi(brush_), 0});
    replace_selected(brush_selected_, index);
    brush_selected_.colour = brush_;
}

void MetafileRecorder::select_font()
{
    if (font_selected_.face == font_)
        return;
    // 8 points: the character height 8 × dpi / 72 pixels, rounded; negative selects
    // the character height rather than the cell height.
    const auto height = static_cast<std::int16_t>(-((8 * dpi_ + 36) / 72));
    std::vector<std::uint16_t> font = {
        static_cast<std::uint16_t>(height),
        0,    // width: the face's own
        0,    // escapement
        0,    // orientation
        400,  // weight: normal
        0,    // italic, underline
        0,    // strike-out, character set ANSI
        0,    // output and clip precision: default
        0,    // quality, pitch and family: default
    };
    char name[32] = {};
    std::copy_n(font_.begin(), std::min<std::size_t>(font_.size(), 31), name);
    for (std::size_t i = 0; i < 32; i += 2)
        font.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(name[i])
                                                  | (static_cast<unsigned char>(name[i + 1]) << 8)));
    const Integer index = create_object(wmf::create_font_indirect, font);
    replace_selected(font_selected_, index);
    font_selected_.face = font_;
}

void MetafileRecorder::rectangle(Integer x1, Integer y1, Integer x2, Integer y2)
{
    select_pen();
    select_brush();
    record(wmf::rectangle, {coordinate(y2), coordinate(x2), coordinate(y1), coordinate(x1)});
}

void MetafileRecorder::move_to(Integer x, Integer y) { record(wmf::move_to, {coordinate(y), coordinate(x)}); }

void MetafileRecorder::line_to(Integer x, Integer y)
{
    select_pen();
    record(wmf::line_to, {coordinate(y), coordinate(x)});
}

void MetafileRecorder::text_out(Integer x, Integer y, const std::string& text)
{
    select_font();
    if (!text_set_up_) {
        // Text goes on an opaque background in the window-text colour, black.
        record(wmf::set_bk_mode, {wmf::opaque});
        record(wmf::set_text_color, {colour_lo(black_), colour_hi(black_)});
        text_set_up_ = true;
    }
    if (bk_colour_ != brush_) {
        record(wmf::set_bk_color, {colour_lo(brush_), colour_hi(brush_)});
        bk_colour_ = brush_;
    }
    const std::size_t n = std::min<std::size_t>(text.size(), std::numeric_limits<std::int16_t>::max());
    std::vector<std::uint16_t> params;
    params.reserve(3 + (n + 1) / 2);
    params.push_back(static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; i += 2) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = i + 1 < n ? static_cast<unsigned char>(text[i + 1]) : 0u;
        params.push_back(static_cast<std::uint16_t>(a | (b << 8)));
    }
    params.push_back(coordinate(y));
    params.push_back(coordinate(x));
    record_words(wmf::text_out, params);
}

std::string MetafileRecorder::finish()
{
    record(wmf::eof, {});
    finished_ = true;

    std::string out;
    out.reserve(wmf::placeable_header_bytes + wmf::header_bytes + 2 * words_.size());

    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    // The box is in the records' own units, the pixels of the window set at the start,
    // and a pixel is 1/dpi inch: readers that map the window into the box (libwmf) and
    // readers that take the box as the records' extent (office programs) agree.
    const std::uint16_t header[10] = {
        static_cast<std::uint16_t>(wmf::placeable_key & 0xFFFF),
        static_cast<std::uint16_t>(wmf::placeable_key >> 16),
        0,
        0,
        0,
        header_word(width_),
        header_word(height_),
        header_word(dpi_),
        0,
        0,
    };
    std::uint16_t checksum = 0;
    for (const std::uint16_t w : header) {
        put16(out, w);
        checksum ^= w;
    }
    put16(out, checksum);

    // Metafile header: in memory, 9 words, version 3.0, size, objects, largest record.
    put16(out, wmf::memory_metafile);
    put16(out, 9);
    put16(out, 0x0300);
    put32(out, static_cast<std::uint32_t>(9 + words_.size()));
    put16(out, static_cast<std::uint16_t>(object_used_.size()));
    put32(out, largest_record_);
    put16(out, 0);

    for (const std::uint16_t w : words_)
        put16(out, w);
    return out;
}

}  // namespace vordalix
