#pragma once
// The handlers of the page "Dichtediagramm": the paint event of PaintBox1, the two
// lists of the page, the drawing when the page is chosen, and the copy command. The
// main window builds the page's controls and hands them over here; everything the
// diagram does happens in this class.
#include <QPainter>

#include "app/paint_box.h"
#include "app/platform.h"
#include "state/evaluation_state.h"

class QComboBox;

namespace vordalix {

class TForm3;

class DiagramPage {
public:
    // Connects the lists' change events and PaintBox1's paint event to the handlers below.
    DiagramPage(EvaluationState& s, Platform& platform, QComboBox* ComboBox3, QComboBox* ComboBox4,
                PaintBox* PaintBox1, const TForm3& optionen);

    // The page "Dichtediagramm" was chosen in the tab strip.
    void bitmap_zeichnen();
    void PaintBox1Paint(QPainter& painter);
    void ComboBox3Change();
    void ComboBox4Change();
    // Menu "&Bearbeiten" → "&Kopieren".
    void Kopieren1Click();

private:
    EvaluationState& s_;
    Platform& platform_;
    QComboBox* ComboBox3_;
    QComboBox* ComboBox4_;
    PaintBox* PaintBox1_;
    const TForm3& optionen_;
};

}  // namespace vordalix
