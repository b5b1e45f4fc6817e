// SPDX-License-Identifier: MIT
#include "diagram_qt/bitmap_diagram.h"

#include <memory>

#include "diagram/diagram_drawing.h"
#include "diagram/diagram_geometry.h"

namespace vordalix {

const QImage& bitmap_zeichnen(EvaluationState& s, Integer count, const std::string& text_ComboBox4)
{
    QImage image(diagram_width, diagram_height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        BitmapSurface surface(image);
        draw_diagram(s, surface, count, text_ComboBox4);
    }
    auto fresh = std::make_unique<BitmapPicture>(std::move(image));
    const QImage& result = fresh->image();
    s.diagramm_bitmap.reset();
    s.diagramm_bitmap = std::move(fresh);
    return result;
}

const QImage* diagram_image(const EvaluationState& s)
{
    const auto* bitmap = dynamic_cast<const BitmapPicture*>(s.diagramm_bitmap.get());
    return bitmap != nullptr ? &bitmap->image() : nullptr;
}

}  // namespace vordalix
