// SPDX-License-Identifier: MIT
#include "diagram/metafile_diagram.h"

#include <memory>

#include "diagram/diagram_drawing.h"
#include "diagram/diagram_geometry.h"
#include "state/app_error.h"
#include "state/file_not_created.h"
#include "state/quoted_input.h"
#include "state/text_file.h"

namespace vordalix {

// The picture is built entirely in local objects, so s.diagramm_metafile is untouched until
// recording has succeeded. Other fields of s, such as anzahl_graustufen, may already have changed
// when an error is raised.
const MetafilePicture& metafile_zeichnen(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                                         Integer dpi)
{
    MetafileRecorder recorder(diagram_width, diagram_height, dpi);
    draw_diagram(s, recorder, count, text_ComboBox4, metafile_font);
    auto image = std::make_unique<MetafilePicture>(recorder.finish());
    // Taken before the move, which empties image but leaves the picture where it is; the reference
    // holds until s.diagramm_metafile is replaced or released.
    const MetafilePicture& result = *image;
    s.diagramm_metafile.reset();
    s.diagramm_metafile = std::move(image);
    return result;
}

const MetafilePicture* metafile_of(const EvaluationState& s)
{
    // Gives null both for an empty pointer and for an object of another type; s keeps ownership.
    return dynamic_cast<const MetafilePicture*>(s.diagramm_metafile.get());
}

std::string file_not_created_text(const std::string& file_name)
{
    return message_text::file_not_created(visible_file_name(file_name));
}

void save_metafile(const MetafilePicture& image, const std::string& file_name)
{
    try {
        write_file_replacing(file_name, image.bytes());
    } catch (const AppError& e) {
        throw FileNotCreated(file_not_created_text(file_name), e.what());
    }
}

}  // namespace vordalix
