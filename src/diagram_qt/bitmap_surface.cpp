// SPDX-License-Identifier: MIT
#include "diagram_qt/bitmap_surface.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vordalix {

QFont diagram_font(const std::string& face, double device_ratio)
{
    QFont font(QString::fromStdString(face));
    font.setPixelSize(static_cast<int>(device_pixel(11, device_ratio)));
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::NoAntialias);
    // Glyphs fitted to the pixel grid vertically only, fixed here: left to the platform,
    // the hinting follows the desktop's settings and is turned off on a screen of high
    // density, and the bitmap for the clipboard would then change with the screen.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

Integer device_pixel(Integer x, double device_ratio)
{
    if (device_ratio == 1.0)
        return x;
    // Bounded far beyond any picture, so that the conversion back cannot overflow.
    const double scaled = std::clamp(std::floor(x * device_ratio + 0.5), -1e9, 1e9);
    return static_cast<Integer>(scaled);
}

BitmapSurface::BitmapSurface(QImage& image, double device_ratio)
    : image_(image),
      ratio_(device_ratio),
      pixels_(image.bits()),
      line_length_(image.bytesPerLine()),
      width_(image.width()),
      height_(image.height()),
      pen_(rgb_of(0x000000)),
      brush_(rgb_of(0xFFFFFF)),
      font_(diagram_font(bitmap_font, device_ratio))
{}

void BitmapSurface::set_pen_colour(Colour colour) { pen_ = rgb_of(colour); }
void BitmapSurface::set_brush_colour(Colour colour) { brush_ = rgb_of(colour); }
void BitmapSurface::set_font_face(const std::string& face) { font_.setFamily(QString::fromStdString(face)); }

void BitmapSurface::fill(Integer x1, Integer y1, Integer x2, Integer y2, unsigned int rgb)
{
    const Integer xa = std::max(device(x1), 0);
    const Integer xb = std::min(device(x2), width_);
    const Integer ya = std::max(device(y1), 0);
    const Integer yb = std::min(device(y2), height_);
    if (xa >= xb || ya >= yb)
        return;
    for (Integer y = ya; y < yb; ++y) {
        auto* line = reinterpret_cast<unsigned int*>(pixels_ + static_cast<qsizetype>(y) * line_length_);
        std::fill(line + xa, line + xb, rgb);
    }
}

void BitmapSurface::pixel(Integer x, Integer y, unsigned int rgb)
{
    if (ratio_ != 1.0) {
        fill(x, y, x + 1, y + 1, rgb);
        return;
    }
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    reinterpret_cast<unsigned int*>(pixels_ + static_cast<qsizetype>(y) * line_length_)[x] = rgb;
}

void BitmapSurface::rectangle(Integer x1, Integer y1, Integer x2, Integer y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    // The inside in the brush colour, the outermost pixels in the pen colour.
    fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, brush_);
    fill(x1, y1, x2, y1 + 1, pen_);
    fill(x1, y2 - 1, x2, y2, pen_);
    fill(x1, y1, x1 + 1, y2, pen_);
    fill(x2 - 1, y1, x2, y2, pen_);
}

void BitmapSurface::move_to(Integer x, Integer y)
{
    x_ = x;
    y_ = y;
}

void BitmapSurface::line_to(Integer x, Integer y)
{
    // Bresenham from the pen position; the end point is not set.
    Integer px = x_;
    Integer py = y_;
    const Integer dx = std::abs(x - px);
    const Integer dy = -std::abs(y - py);
    const Integer sx = px < x ? 1 : -1;
    const Integer sy = py < y ? 1 : -1;
    Integer error = dx + dy;
    while (px != x || py != y) {
        pixel(px, py, pen_);
        const Integer doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += sx;
        }
        if (doubled <= dx) {
            error += dx;
            py += sy;
        }
    }
    x_ = x;
    y_ = y;
}

void BitmapSurface::text_out(Integer x, Integer y, const std::string& text)
{
    if (QGuiApplication::instance() == nullptr || text.empty())
        return;
    const QString character = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font_);
    const QFontMetrics metrics = painter.fontMetrics();
    // The opaque background covers the text's advance and the font's full height.
    const int left = device(x);
    const int top = device(y);
    painter.fillRect(left, top, metrics.horizontalAdvance(character), metrics.height(), QColor::fromRgb(brush_));
    painter.setPen(QColor::fromRgb(rgb_of(0x000000)));
    painter.drawText(left, top + metrics.ascent(), character);
}

}  // namespace vordalix
