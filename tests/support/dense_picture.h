// SPDX-License-Identifier: MIT
#pragma once
// Compares a picture drawn at a device pixel ratio with the picture of 535 × 525 pixels:
// each pixel of the small picture becomes the block of device pixels between the rounded
// scaled coordinates of its edges, and every device pixel of the block must show the
// pixel's colour. The label strips above and left of the plot (x 1..39, y 1..29) are left
// out, since the text there is set in the device's larger font.
#include <QtGui/QImage>
#include <cmath>
#include <sstream>
#include <string>

namespace vordalix::test {

// The device pixel where the edge at picture coordinate x lies at the ratio.
inline int device_edge(int x, double ratio) { return static_cast<int>(std::floor(x * ratio + 0.5)); }

struct BlockComparison {
    int differing = 0;  // device pixels whose colour is not their picture pixel's
    std::string first;  // the first of them, for the failure message
};

inline BlockComparison compare_blocks(const QImage& screen, const QImage& picture, double ratio)
{
    BlockComparison result;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if ((y > 0 && y < 30) || (x > 0 && x < 40))
                continue;
            const QRgb expected = picture.pixel(x, y) | 0xFF000000u;
            for (int Y = device_edge(y, ratio); Y < device_edge(y + 1, ratio); ++Y)
                for (int X = device_edge(x, ratio); X < device_edge(x + 1, ratio); ++X) {
                    const QRgb seen = screen.pixel(X, Y) | 0xFF000000u;
                    if (seen == expected)
                        continue;
                    if (result.differing++ == 0) {
                        std::ostringstream text;
                        text << "device pixel (" << X << ", " << Y << ") is #" << std::hex << (seen & 0xFFFFFFu)
                             << ", the picture's (" << std::dec << x << ", " << y << ") #" << std::hex
                             << (expected & 0xFFFFFFu);
                        result.first = text.str();
                    }
                }
        }
    return result;
}

}  // namespace vordalix::test
