// SPDX-License-Identifier: MIT
#pragma once
// The diagram's bitmap target: a drawing surface on a QImage with exact pixel edges.
// Rectangles and lines are set pixel by pixel (no antialiasing, nothing outside the
// image is touched); text is drawn with QPainter in a font without antialiasing. Text
// needs a QGuiApplication (offscreen is enough); without one, text is left out.
//
// A surface may draw at a device pixel ratio above 1, for screens of high density: the
// drawing keeps its coordinates in the pixels of the 535 × 525 picture, and each of them
// becomes the block of device pixels between the rounded scaled coordinates of its edges.
// Neighbouring rectangles thereby share their rounded edge, so cells keep tiling without
// gap or overlap and every edge falls between two device pixels (no blend of colours);
// the font is set at the device's pixel size.
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <string>

#include "diagram/drawing_surface.h"

namespace vordalix {

// The face that stands in for the 8-point "MS Sans Serif" of the screen: Liberation
// Sans has the same metrics as the common sans-serif faces and is always installed.
inline constexpr const char* bitmap_font = "Liberation Sans";

// An 8-point font of the face at 96 dots per inch: a character height of 11 pixels,
// as the metafile's font, times the device pixel ratio. No antialiasing, so text pixels
// are text or background.
QFont diagram_font(const std::string& face = bitmap_font, double device_ratio = 1.0);

// The device pixel that the edge at picture coordinate x falls on at the device pixel
// ratio: x itself at 1, x × ratio rounded half up otherwise.
Integer device_pixel(Integer x, double device_ratio);

// A colour value (red in the lowest byte) as Qt's 0xAARRGGBB.
inline QRgb rgb_of(Colour c)
{
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The drawn diagram as a bitmap of 535 × 525 pixels (the clipboard's), and beside it the
// same drawing at the resolution of a screen of high density, when there is one.
class BitmapPicture : public Picture {
public:
    explicit BitmapPicture(QImage image, QImage screen = {}) : image_(std::move(image)), screen_(std::move(screen)) {}
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    // What the paint box shows: the drawing at the device's resolution (its
    // devicePixelRatio set) or, without one, the bitmap itself.
    const QImage& screen_image() const { return screen_.isNull() ? image_ : screen_; }

private:
    QImage image_;
    QImage screen_;
};

class BitmapSurface : public DrawingSurface {
public:
    // Draws on image, which must be in QImage::Format_RGB32 and must outlive the surface;
    // at a device_ratio other than 1 every coordinate is scaled as told above.
    explicit BitmapSurface(QImage& image, double device_ratio = 1.0);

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

    Integer device(Integer x) const { return device_pixel(x, ratio_); }

    QImage& image_;
    double ratio_;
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
