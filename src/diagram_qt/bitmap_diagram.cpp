#include "diagram_qt/bitmap_diagram.h"

#include <memory>

#include "diagram/diagram_drawing.h"
#include "diagram/diagram_geometry.h"

namespace vordalix {

const QImage& bitmap_zeichnen(EvaluationState& s, Integer anzahl, const std::string& text_ComboBox4)
{
    QImage bild(diagramm_breite, diagramm_hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        BitmapSurface flaeche(bild);
        diagramm_zeichnen(s, flaeche, anzahl, text_ComboBox4);
    }
    auto neu = std::make_unique<BitmapPicture>(std::move(bild));
    const QImage& ergebnis = neu->bild();
    s.diagramm_bitmap.reset();
    s.diagramm_bitmap = std::move(neu);
    return ergebnis;
}

const QImage* diagramm_bild(const EvaluationState& s)
{
    const auto* bitmap = dynamic_cast<const BitmapPicture*>(s.diagramm_bitmap.get());
    return bitmap != nullptr ? &bitmap->bild() : nullptr;
}

}  // namespace vordalix
