// SPDX-License-Identifier: MIT
#pragma once
// The page "Dichtediagramm": PaintBox1 and the two lists, built by the page itself, with
// their handlers (the paint event, the lists' changes), the drawing when the page is
// chosen, and the copy command. Everything the diagram does happens in this class.
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "window/paint_box.h"
#include "platform/platform.h"
#include "diagram/diagram_choices.h"
#include "diagram_qt/figure.h"
#include "state/evaluation_state.h"

class QComboBox;
class QObject;

namespace vordalix {

class TForm3;

struct FigureSettings {
    Integer grey_levels = 0;
    std::string labels;  // the label-interval list's text
};

class DiagramPage : public QWidget {
public:
    // Builds the controls and connects the lists' change events and PaintBox1's paint
    // event to the handlers below.
    DiagramPage(EvaluationState& s, Platform& platform, const TForm3& options, QWidget* parent = nullptr);
    ~DiagramPage() override;

    // Draws the diagram anew into diagramm_bitmap under the hour-glass and shows it in
    // PaintBox1 at (0, 0). Errors are raised (the caller's boundary shows them); the
    // previous bitmap then stays.
    void bitmap_zeichnen();
    // Every repaint draws anew and shows the result. A box raised while painting (the
    // grey-level warning, an error) is shown only after the paint event has ended, since
    // no modal box may open inside it; the same error of a repaint is not shown twice in
    // a row, so a failing drawing cannot chain repaint and error box without end.
    void PaintBox1Paint(QPainter& painter);
    // Every change of the list's text (each typed character included).
    void ComboBox3Change();
    void ComboBox4Change();
    // Menu "&Bearbeiten" → "&Kopieren": the bitmap onto the clipboard and, with the option
    // "Grafik in Datei speichern", the diagram as datei_stamm + ".wmf". Errors are raised.
    void Kopieren1Click();
    // Menu "&Datei" → "&Diagramm speichern unter...": the figure for papers with the page's
    // grey levels and label interval, titled with the measurement file's name.
    // language: the figure's texts and separator; time: the PDF's creation date (the
    // record's time), the present without it. Returns the grey levels and the
    // label-interval text it was drawn with.
    FigureSettings save_figure_as(const std::string& file_name, FigureFormat format, const std::string& title,
                                  Language language, std::optional<std::int64_t> time = std::nullopt);

    // The boxes that wait for the end of a paint event.
    struct Deferred {
        bool error_box_of;
        MessageKind kind;
        std::string text;
    };

private:
    std::string text_ComboBox3() const;
    std::string text_ComboBox4() const;
    Integer read_grey_levels(Platform& messages);
    void draw(Platform& messages);
    void show_image(QPainter& painter) const;
    void show_after_painting(std::vector<Deferred> fresh);
    void show_deferred();

    EvaluationState& s_;
    Platform& platform_;
    QPointer<QComboBox> ComboBox3_;
    QPointer<QComboBox> ComboBox4_;
    QPointer<PaintBox> PaintBox1_;
    const TForm3& options_;

    GreyLevelChoice choice_;
    // Set while bitmap_zeichnen shows the picture it has just drawn: that repaint shows
    // it without drawing it a second time.
    bool shows_new_image_ = false;
    std::vector<Deferred> deferred_;
    bool display_planned_ = false;
    std::optional<std::string> last_paint_error_;
};

}  // namespace vordalix
