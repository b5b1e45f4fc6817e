// vordalix-cli built without Qt: no PNG output (the option refuses itself).
#include "cli/cli_png.h"

#include "state/app_error.h"

namespace vordalix {

struct PngAusgabe::Umgebung {};

bool png_verfuegbar() { return false; }

PngAusgabe::PngAusgabe() : umgebung_(std::make_unique<Umgebung>()) {}

PngAusgabe::~PngAusgabe() = default;

void PngAusgabe::schreiben(EvaluationState&, Integer, const std::string&, const std::string&)
{
    throw AppError("Diese Ausgabe des Programms kann keine PNG-Bilder schreiben");
}

}  // namespace vordalix
