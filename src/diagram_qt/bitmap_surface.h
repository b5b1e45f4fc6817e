// SPDX-License-Identifier: MIT
#pragma once
// The diagram's bitmap target: a drawing surface on a QImage with exact pixel edges.
// Rectangles and lines are set pixel by pixel (no antialiasing, nothing outside the
// image is touched); text is drawn with QPainter in a font without antialiasing. Text
// needs a QGuiApplication (offscreen is enough); without one, text is left out.
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <string>

#include "diagram/drawing_surface.h"

namespace vordalix {

// The face that stands in for the 8-point "MS Sans Serif" of the screen: Liberation
// Sans has the same metrics as the common sans-serif faces and is always installed.
inline constexpr const char* bitmap_font = "Liberation Sans";

// An 8-point font of the face at 96 dots per inch: a character height of 11 pixels,
// as the metafile's font. No antialiasing, so text pixels are text or background.
QFont diagram_font(const std::string& face = bitmap_font);

// A colour value (red in the lowest byte) as Qt's 0xAARRGGBB.
inline QRgb rgb_of(Colour c)
{
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The drawn diagram as a bitmap.
class BitmapPicture : public Picture {
public:
    explicit BitmapPicture(QImage image) : image_(std::move(image)) {}
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

private:
    QImage image_;
};

class BitmapSurface : public DrawingSurface {
public:
    // Draws on image, which must be in QImage::Format_RGB32 and must outlive the surface.
    explicit BitmapSurface(QImage& image);

    void set_pen_colour(Colour colour) override;
    void set_brush_colour(Colour colour) override;
    void set_font_face(const std::string& face) override;

    void rectangle(Integer x1, Integer y1, Integer x2, Integer y2) override;
    void move_to(Integer x, Integer y) override;
    void line_to(Integer x, Integer y) override;
    void text_out(Integer x, Integer y, const std::string& text) override;

private:
    void fill(Integer x1, Integer y1, Integer x2, Integer y2, unsigned int rgb);
    void pixel(Integer x, Integer y, unsigned int rgb);

    QImage& image_;
    unsigned char* pixels_;
    qsizetype line_length_;
    Integer width_;
    Integer height_;
    unsigned int pen_;
    unsigned int brush_;
    QFont font_;
    Integer x_ = 0;
    Integer y_ = 0;
};

}  // namespace vordalix
