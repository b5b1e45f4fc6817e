// SPDX-License-Identifier: MIT
#pragma once
// The pictures of vordalix-cli: the diagram as a PNG (the page's bitmap) and the figure
// for papers (SVG, PDF). Drawing them needs Qt (its fonts and a QGuiApplication), which
// takes longer to load than a whole evaluation; so vordalix-cli links no Qt, nor even the
// C++ library as a shared one, and starts fast. A call that asks for a picture is handed
// to the picture program (vordalix-cli-with-pictures, the same command line built to load
// the picture module vordalix-cli-pictures.so), which loads the module only then.
#include <memory>
#include <string>

#include "cli/message_texts.h"
#include "diagram/figure_provenance.h"
#include "export/output_kinds.h"
#include "state/evaluation_state.h"
#include "state/language.h"

namespace vordalix {

class PictureWriter {
public:
    virtual ~PictureWriter() = default;

    // Draws the diagram into s.diagramm_bitmap exactly as the diagram page does (count
    // grey levels, the label-interval text) and writes it as a PNG file (8-bit grey when
    // every pixel is grey), replacing a file
    // of that name only once the new one is complete. Raises "Kann Datei %s nicht
    // erstellen" when the file cannot be written, and the drawing's own errors.
    // provenance, when given, goes into the picture's metadata.
    virtual void write_png(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                           const std::string& file_name, const FigureProvenance* provenance = nullptr) = 0;

    // The figure for papers in the format of kind (OutputKind::svg, pdf or figure_png, the
    // PNG of 300 dpi that the window's save dialog writes) with the measurement file's
    // name as title and its texts and numbers in language, replacing a file of that name
    // only once the new one is complete.
    virtual void write_figure(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                              const std::string& title, const std::string& file_name, OutputKind kind,
                              Language language, const FigureProvenance* provenance = nullptr) = 0;
};

// Whether this build has the picture module (a build without Qt has none).
bool pictures_available();

// Loads the picture module beside the program (or in its library folder when installed)
// and creates its writer, with a QGuiApplication always on the "offscreen" platform: no
// display is needed, and one that is named but not there does no harm. Raises AppError
// naming the module when it cannot be loaded.
std::unique_ptr<PictureWriter> load_picture_writer();

// The module's one entry: a new writer, owned by the caller.
using MakePictureWriter = PictureWriter* (*)();
inline constexpr const char* picture_module_name = message_text::picture_module;
inline constexpr const char* picture_module_entry = "vordalix_make_picture_writer";
inline constexpr const char* picture_program_name = message_text::picture_program;

}  // namespace vordalix
