// SPDX-License-Identifier: MIT
#include "diagram_qt/bitmap_diagram.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "diagram/diagram_drawing.h"
#include "diagram/diagram_geometry.h"

namespace vordalix {

namespace {

// The size is rounded as the surface rounds its edges, so both end on the same pixel: at ratio
// 1.5, 803 × 788.
QImage drawn_at(EvaluationState& s, Integer count, const std::string& text_ComboBox4, double device_ratio)
{
    QImage image(device_pixel(diagram_width, device_ratio), device_pixel(diagram_height, device_ratio),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        BitmapSurface surface(image, device_ratio);
        draw_diagram(s, surface, count, text_ComboBox4);
    }
    // Set only after drawing: text_out passes device pixels already, and QPainter would scale them
    // a second time.
    image.setDevicePixelRatio(device_ratio);
    return image;
}

}  // namespace

const QImage& bitmap_zeichnen(EvaluationState& s, Integer count, const std::string& text_ComboBox4, double device_ratio)
{
    QImage image = drawn_at(s, count, text_ComboBox4, 1.0);
    // The second drawing repeats the computations of the first one on the same state,
    // so it cannot fail where the first one has passed.
    QImage screen;
    // NaN, infinity and ratios up to 1 leave screen null, so screen_image() falls back to the
    // bitmap; a ratio of 5 is drawn at 4, as 2140 × 2100 pixels.
    if (std::isfinite(device_ratio) && device_ratio > 1.0)
        screen = drawn_at(s, count, text_ComboBox4, std::min(device_ratio, largest_device_ratio));
    auto fresh = std::make_unique<BitmapPicture>(std::move(image), std::move(screen));
    // Moving the unique_ptr leaves the picture in place on the heap, so this reference stays
    // valid.
    const QImage& result = fresh->image();
    s.diagramm_bitmap.reset();
    s.diagramm_bitmap = std::move(fresh);
    return result;
}

const QImage* diagram_image(const EvaluationState& s)
{
    // The cast gives null both for an empty pointer and for another kind of Picture.
    const auto* bitmap = dynamic_cast<const BitmapPicture*>(s.diagramm_bitmap.get());
    return bitmap != nullptr ? &bitmap->image() : nullptr;
}

const QImage* diagram_screen_image(const EvaluationState& s)
{
    const auto* bitmap = dynamic_cast<const BitmapPicture*>(s.diagramm_bitmap.get());
    return bitmap != nullptr ? &bitmap->screen_image() : nullptr;
}

}  // namespace vordalix
