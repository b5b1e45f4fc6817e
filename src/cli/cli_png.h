#pragma once
// The diagram as a PNG file for vordalix-cli. The bitmap's labels need Qt's fonts, and
// so a QGuiApplication; the command line creates one only when a PNG is asked for.
// Built without Qt, the PNG is not available.
#include <memory>
#include <string>

#include "state/evaluation_state.h"

namespace vordalix {

// Whether this build can write PNG files.
bool png_available();

class PngWriter {
public:
    // Creates the QGuiApplication unless one exists. Without a display (DISPLAY and
    // WAYLAND_DISPLAY empty) and without a chosen platform, QT_QPA_PLATFORM is set to
    // "offscreen" first, so that the picture is drawn on a machine without a screen.
    PngWriter();
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Draws the diagram into s.diagramm_bitmap exactly as the diagram page does (count
    // grey levels, the label-interval text) and writes it as a PNG file, replacing a file
    // of that name only once the new one is complete. Raises "Kann Datei %s nicht
    // erstellen" when the file cannot be written, and the drawing's own errors.
    void write(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                   const std::string& file_name);

    // The figure for papers (SVG, or PDF when pdf is set) with the measurement file's name
    // as title, replacing a file of that name only once the new one is complete.
    void write_figure(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                         const std::string& titel, const std::string& file_name, bool pdf);

private:
    struct Environment;
    std::unique_ptr<Environment> environment_;
};

}  // namespace vordalix
