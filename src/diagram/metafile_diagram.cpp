#include "diagram/metafile_diagram.h"

#include <memory>

#include "diagram/diagram_drawing.h"
#include "diagram/diagram_geometry.h"
#include "state/app_error.h"
#include "state/text_file.h"

namespace vordalix {

const MetafilePicture& metafile_zeichnen(EvaluationState& s, Integer anzahl, const std::string& text_ComboBox4,
                                         Integer dpi)
{
    MetafileRecorder recorder(diagramm_breite, diagramm_hoehe, dpi);
    diagramm_zeichnen(s, recorder, anzahl, text_ComboBox4, metafile_schriftart);
    auto bild = std::make_unique<MetafilePicture>(recorder.finish());
    const MetafilePicture& ergebnis = *bild;
    s.diagramm_metafile.reset();
    s.diagramm_metafile = std::move(bild);
    return ergebnis;
}

const MetafilePicture* diagramm_metafile_von(const EvaluationState& s)
{
    return dynamic_cast<const MetafilePicture*>(s.diagramm_metafile.get());
}

std::string datei_nicht_erstellt_text(const std::string& dateiname)
{
    return "Kann Datei " + dateiname + " nicht erstellen";
}

void metafile_speichern(const MetafilePicture& bild, const std::string& dateiname)
{
    try {
        write_file_replacing(dateiname, bild.bytes());
    } catch (const AppError&) {
        throw AppError(datei_nicht_erstellt_text(dateiname));
    }
}

}  // namespace vordalix
