// SPDX-License-Identifier: MIT
#include "diagram_qt/png_bytes.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include "diagram/metafile_diagram.h"
#include "diagram_qt/figure_metadata.h"
#include "state/app_error.h"

namespace vordalix {

// Encodes into memory first and adds the provenance to the finished bytes; a null provenance
// leaves out the text chunks.
std::string png_bytes(const QImage& image, const std::string& file_name, const FigureProvenance* provenance)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Grayscale8 has no alpha channel, so a picture with one is kept as it is, even if all its
    // colours are grey.
    const bool grey = image.hasAlphaChannel() ? false : image.allGray();
    const QImage picture = grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
    if (!picture.save(&buffer, "PNG"))
        throw AppError(file_not_created_text(file_name));
    // The length is passed because PNG data contains zero bytes.
    std::string png(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return provenance ? with_png_provenance(std::move(png), *provenance) : png;
}

}  // namespace vordalix
