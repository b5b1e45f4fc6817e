#include "app/diagram_page.h"

#include <QComboBox>

#include "parameters/options_dialog.h"

namespace vordalix {

DiagramPage::DiagramPage(EvaluationState& s, Platform& platform, QComboBox* ComboBox3, QComboBox* ComboBox4,
                         PaintBox* PaintBox1, const TForm3& optionen)
    : s_(s), platform_(platform), ComboBox3_(ComboBox3), ComboBox4_(ComboBox4), PaintBox1_(PaintBox1), optionen_(optionen)
{
    // The change event of an editable list fires on every change of its text.
    QObject::connect(ComboBox3_, &QComboBox::editTextChanged, ComboBox3_,
                     [this] { guarded(platform_, [this] { ComboBox3Change(); }); });
    QObject::connect(ComboBox4_, &QComboBox::editTextChanged, ComboBox4_,
                     [this] { guarded(platform_, [this] { ComboBox4Change(); }); });
    PaintBox1_->set_paint_hook([this](QPainter& painter) { guarded(platform_, [&] { PaintBox1Paint(painter); }); });
}

// Until the diagram is drawn here, the page shows a white area.
void DiagramPage::bitmap_zeichnen() { PaintBox1_->update(); }

void DiagramPage::PaintBox1Paint(QPainter& painter) { painter.fillRect(PaintBox1_->rect(), Qt::white); }

void DiagramPage::ComboBox3Change() {}

void DiagramPage::ComboBox4Change() {}

void DiagramPage::Kopieren1Click() {}

}  // namespace vordalix
