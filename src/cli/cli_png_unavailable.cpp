// vordalix-cli built without Qt: no PNG output (the option refuses itself).
#include "cli/cli_png.h"

#include "state/app_error.h"

namespace vordalix {

// Empty, but it must be complete here: make_unique creates one and the destructor of unique_ptr
// deletes it.
struct PngWriter::Environment {};

bool png_available() { return false; }

PngWriter::PngWriter() : environment_(std::make_unique<Environment>()) {}

PngWriter::~PngWriter() = default;

// Throws before anything is drawn, so neither the state nor a file of that name is changed.
void PngWriter::write(EvaluationState&, Integer, const std::string&, const std::string&)
{
    throw AppError("Diese Ausgabe des Programms kann keine PNG-Bilder schreiben");
}

void PngWriter::write_figure(EvaluationState&, Integer, const std::string&, const std::string&, const std::string&,
                                bool)
{
    throw AppError("Diese Ausgabe des Programms kann keine Bilder schreiben");
}

}  // namespace vordalix
