// SPDX-License-Identifier: MIT
#pragma once
// The diagram recorded as a placeable Windows metafile (for the copy command's file).
#include <string>

#include "diagram/metafile_recorder.h"
#include "state/evaluation_state.h"

namespace vordalix {

// Records the diagram (labels in 8-point "Arial") with anzahl grey levels and the
// label-interval text, and stores it in s.diagramm_metafile, releasing the previous
// one first. dpi is the screen resolution the picture is measured with. When the
// computations fail (AppError) the previous metafile stays.
const MetafilePicture& metafile_zeichnen(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                                         Integer dpi = screen_dpi);

// The metafile of s, or none.
const MetafilePicture* metafile_of(const EvaluationState& s);

// The text of the error raised when the file cannot be written.
std::string file_not_created_text(const std::string& file_name);

// Writes the metafile to file_name, replacing a file of that name only once the new
// one is complete. Any failure raises "Kann Datei %s nicht erstellen" with the name and
// leaves an existing file as it was.
void save_metafile(const MetafilePicture& image, const std::string& file_name);

}  // namespace vordalix
