// The bitmap of the diagram, pixel by pixel: the frame, the cells with their exact
// edges and grey values, the axis lines, the label positions, the clipping at the
// picture's edge, and the bitmap held in the state.
#include <gtest/gtest.h>

#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "gui_app.h"
#include "diagram_qt/bitmap_diagram.h"
#include "diagram/diagram_drawing.h"
#include "diagram/grey_scale.h"
#include "state/app_error.h"

namespace vordalix {
namespace {

using test::beschrifteter_zustand;

constexpr QRgb menue = qRgb(240, 240, 240);
constexpr QRgb weiss_rgb = qRgb(255, 255, 255);
constexpr QRgb schwarz_rgb = qRgb(0, 0, 0);

QRgb grau(int wert) { return qRgb(wert, wert, wert); }

QRgb farbe_rgb(Colour c)
{
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

class DiagramBitmap : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::gui_anwendung();
        set_decimal_separator(',');
    }

    static QRgb px(const QImage& bild, int x, int y) { return bild.pixel(x, y) | 0xFF000000u; }

    // The box of the dark pixels in [x1, x2) × [y1, y2); empty when there is none.
    static QRect dunkle_pixel(const QImage& bild, int x1, int y1, int x2, int y2)
    {
        QRect box;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (qGray(bild.pixel(x, y)) < 128)
                    box = box.united(QRect(x, y, 1, 1));
        return box;
    }
};

TEST_F(DiagramBitmap, TheStandInFaceIsInstalled)
{
    EXPECT_EQ(QFontInfo(diagramm_schrift()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(diagramm_schrift()).pixelSize(), 11);
}

TEST_F(DiagramBitmap, WorkedExampleFramePlotAxesAndLabels)
{
    auto s = beschrifteter_zustand(-100, 100, 10);  // n = 22, z = 22
    const QImage leer = bitmap_zeichnen(*s, 8, "Automatisch");
    ASSERT_EQ(leer.size(), QSize(535, 525));

    // The frame in the menu colour, white inside.
    for (const auto& p : std::vector<QPoint>{{0, 0}, {534, 0}, {0, 524}, {534, 524}, {267, 0}, {0, 300}, {534, 300},
                                             {300, 524}})
        EXPECT_EQ(px(leer, p.x(), p.y()), menue) << p.x() << "," << p.y();
    EXPECT_EQ(px(leer, 1, 1), weiss_rgb);
    EXPECT_EQ(px(leer, 533, 523), weiss_rgb);

    // The axis lines: x = 271 from y = 30 to 491, y = 261 from x = 40 to 501, end points excluded.
    for (int y = 30; y < 492; ++y)
        ASSERT_EQ(px(leer, 271, y), schwarz_rgb) << "y = " << y;
    for (int x = 40; x < 502; ++x)
        ASSERT_EQ(px(leer, x, 261), schwarz_rgb) << "x = " << x;
    EXPECT_EQ(px(leer, 271, 29), weiss_rgb);
    EXPECT_EQ(px(leer, 271, 492), weiss_rgb);
    EXPECT_EQ(px(leer, 39, 261), weiss_rgb);
    EXPECT_EQ(px(leer, 502, 261), weiss_rgb);
    EXPECT_EQ(px(leer, 270, 100), weiss_rgb);
    EXPECT_EQ(px(leer, 272, 100), weiss_rgb);

    // Labels: "-100" at (40, 10), "0" at (268, 10), "100" at (10, 35), "0" at (10, 255).
    const QFontMetrics metrik(diagramm_schrift());
    const struct {
        QRect suche;
        QPoint ecke;
        const char* text;
    } beschriftungen[] = {
        {{0, 0, 84, 30}, {40, 10}, "-100"},
        {{240, 0, 60, 30}, {268, 10}, "0"},
        {{0, 30, 40, 20}, {10, 35}, "100"},
        {{0, 232, 40, 50}, {10, 255}, "0"},
    };
    for (const auto& b : beschriftungen) {
        const QRect dunkel = dunkle_pixel(leer, b.suche.left(), b.suche.top(), b.suche.right() + 1,
                                          b.suche.bottom() + 1);
        const QRect erlaubt(b.ecke, QSize(metrik.horizontalAdvance(QString::fromLatin1(b.text)), metrik.height()));
        ASSERT_FALSE(dunkel.isEmpty()) << b.text;
        EXPECT_TRUE(erlaubt.contains(dunkel)) << b.text << " at " << dunkel.x() << "," << dunkel.y() << " size "
                                              << dunkel.width() << "x" << dunkel.height();
        EXPECT_LE(dunkel.left() - b.ecke.x(), 2) << b.text;
    }
    // Text without antialiasing: only black and white in a label's box.
    for (int y = 10; y < 10 + metrik.height(); ++y)
        for (int x = 268; x < 268 + metrik.horizontalAdvance(QStringLiteral("0")); ++x) {
            const QRgb p = px(leer, x, y);
            ASSERT_TRUE(p == weiss_rgb || p == schwarz_rgb) << x << "," << y;
        }

    // Filled: every cell black but the first; the plot covers x 40..501 and y 30..491.
    test::alle_zellen(*s, 1);
    s->dichte_matrix(2, 2) = 0;
    const QImage voll = bitmap_zeichnen(*s, 8, "Automatisch");
    EXPECT_EQ(px(voll, 501, 400), schwarz_rgb);
    EXPECT_EQ(px(voll, 502, 400), weiss_rgb);
    EXPECT_EQ(px(voll, 400, 491), schwarz_rgb);
    EXPECT_EQ(px(voll, 400, 492), weiss_rgb);
    EXPECT_EQ(px(voll, 40, 100), schwarz_rgb);
    EXPECT_EQ(px(voll, 39, 100), weiss_rgb);
    EXPECT_EQ(px(voll, 100, 30), schwarz_rgb);
    EXPECT_EQ(px(voll, 100, 29), weiss_rgb);
    EXPECT_EQ(px(voll, 61, 51), weiss_rgb);  // the empty cell [2, 2]: 40..61 × 30..51
    EXPECT_EQ(px(voll, 62, 51), schwarz_rgb);
    EXPECT_EQ(px(voll, 61, 52), schwarz_rgb);
}

TEST_F(DiagramBitmap, ASingleClass)
{
    auto s = beschrifteter_zustand(0, 0, 1);  // n = 2, z = 250
    ASSERT_EQ(s->matrix_groesse, 2);
    const QImage leer = bitmap_zeichnen(*s, 8, "Automatisch");
    for (int y = 30; y < 280; ++y)
        ASSERT_EQ(px(leer, 165, y), schwarz_rgb) << y;
    for (int x = 40; x < 290; ++x)
        ASSERT_EQ(px(leer, x, 155), schwarz_rgb) << x;
    EXPECT_EQ(px(leer, 165, 280), weiss_rgb);
    EXPECT_EQ(px(leer, 290, 155), weiss_rgb);

    s->dichte_matrix(2, 2) = 5;  // all counts equal: the one cell is the darkest
    const QImage voll = bitmap_zeichnen(*s, 8, "Automatisch");
    EXPECT_EQ(px(voll, 40, 30), schwarz_rgb);
    EXPECT_EQ(px(voll, 289, 279), schwarz_rgb);
    EXPECT_EQ(px(voll, 290, 279), weiss_rgb);
    EXPECT_EQ(px(voll, 289, 280), weiss_rgb);
    EXPECT_EQ(px(voll, 39, 30), weiss_rgb);
}

TEST_F(DiagramBitmap, ThreeClassesWithoutAZeroClass)
{
    auto s = beschrifteter_zustand(-5, 5, 10);  // n = 3, z = 166
    s->dichte_matrix(3, 2) = 2;                  // column 206..371, row 30..195: grey 128
    s->dichte_matrix(2, 3) = 4;                  // column 40..205, row 196..361: black
    s->dichte_matrix(3, 3) = 4;
    const QImage bild = bitmap_zeichnen(*s, 4, "Automatisch");
    EXPECT_EQ(px(bild, 371, 100), grau(128));
    EXPECT_EQ(px(bild, 372, 100), weiss_rgb);
    EXPECT_EQ(px(bild, 206, 100), grau(128));
    EXPECT_EQ(px(bild, 205, 100), weiss_rgb);
    EXPECT_EQ(px(bild, 100, 361), schwarz_rgb);
    EXPECT_EQ(px(bild, 100, 362), weiss_rgb);
    // Axes at x = 123 and y = 113, on top of the cells.
    EXPECT_EQ(px(bild, 123, 100), schwarz_rgb);
    EXPECT_EQ(px(bild, 122, 100), weiss_rgb);
    EXPECT_EQ(px(bild, 124, 100), weiss_rgb);
    EXPECT_EQ(px(bild, 300, 113), schwarz_rgb);
    EXPECT_EQ(px(bild, 300, 112), grau(128));
    EXPECT_EQ(px(bild, 371, 113), schwarz_rgb);
    EXPECT_EQ(px(bild, 372, 113), weiss_rgb);
}

TEST_F(DiagramBitmap, TheLargestMatrix)
{
    auto s = beschrifteter_zustand(-100, 100, 1);  // n = 202: drawn as 201
    s->matrix_groesse = 201;
    for (Integer k = 2; k <= 201; ++k) {
        s->dichte_matrix(201, k) = 1;  // last column of cells: x 438..439
        s->dichte_matrix(k, 201) = 1;  // last row of cells: y 428..429
    }
    const QImage bild = bitmap_zeichnen(*s, 256, "Automatisch");
    EXPECT_EQ(px(bild, 439, 100), schwarz_rgb);
    EXPECT_EQ(px(bild, 438, 100), schwarz_rgb);
    EXPECT_EQ(px(bild, 437, 100), weiss_rgb);
    EXPECT_EQ(px(bild, 440, 100), weiss_rgb);
    EXPECT_EQ(px(bild, 100, 429), schwarz_rgb);
    EXPECT_EQ(px(bild, 100, 430), weiss_rgb);
    EXPECT_EQ(px(bild, 239, 100), schwarz_rgb);
    EXPECT_EQ(px(bild, 238, 100), weiss_rgb);
    EXPECT_EQ(px(bild, 240, 100), weiss_rgb);
    EXPECT_EQ(px(bild, 100, 229), schwarz_rgb);
    EXPECT_EQ(px(bild, 100, 228), weiss_rgb);
    EXPECT_EQ(px(bild, 100, 230), weiss_rgb);
    EXPECT_EQ(px(bild, 239, 430), weiss_rgb);
}

TEST_F(DiagramBitmap, The125ClassesReachBeyondThePictureAndAreClipped)
{
    auto s = test::zustand_der_groesse(125);  // z = 4: the last cells cover x 532..535, y 522..525
    test::alle_zellen(*s, 3);
    const QImage bild = bitmap_zeichnen(*s, 8, "Automatisch");
    ASSERT_EQ(bild.size(), QSize(535, 525));
    EXPECT_EQ(px(bild, 534, 300), schwarz_rgb);  // over the right border
    EXPECT_EQ(px(bild, 300, 524), schwarz_rgb);  // over the bottom border
    EXPECT_EQ(px(bild, 534, 524), schwarz_rgb);
    EXPECT_EQ(px(bild, 0, 300), menue);
    EXPECT_EQ(px(bild, 300, 0), menue);
    EXPECT_EQ(px(bild, 39, 300), weiss_rgb);
}

TEST_F(DiagramBitmap, EightGreyLevelsAndWhiteEmptyCells)
{
    auto s = beschrifteter_zustand(-100, 100, 10);
    for (Integer k = 0; k < 8; ++k)
        s->dichte_matrix(3 + k, 20) = static_cast<Single>(k + 1);  // cells 3..10 of row 20
    const QImage bild = bitmap_zeichnen(*s, 8, "jedes 10.");
    std::vector<int> werte;
    for (Integer k = 0; k < 9; ++k)
        werte.push_back(qRed(px(bild, 40 + (1 + k) * 22 + 5, 30 + 18 * 22 + 5)));
    EXPECT_EQ(werte, (std::vector<int>{224, 192, 160, 128, 96, 64, 32, 0, 255}));
    EXPECT_EQ(px(bild, 45, 35), weiss_rgb);
}

TEST_F(DiagramBitmap, TheLargestCountIsNeverLeftWhite)
{
    // No empty cell and three levels: the step (9 − 1) / 3 makes 3 levels reach only 8.
    auto s = beschrifteter_zustand(-1, 1, 1);  // n = 4, z = 125
    Single v = 1;
    for (Integer i = 2; i <= 4; ++i)
        for (Integer j = 2; j <= 4; ++j)
            s->dichte_matrix(i, j) = v++;
    const QImage bild = bitmap_zeichnen(*s, 3, "Automatisch");
    EXPECT_EQ(px(bild, 40 + 2 * 125 + 10, 30 + 2 * 125 + 10), schwarz_rgb);  // [4, 4] = 9
    EXPECT_EQ(px(bild, 40 + 10, 30 + 10), grau(256 - 85));                     // [2, 2] = 1, level 1
}

TEST_F(DiagramBitmap, MoreLevelsThanGreysPaintTheLowestInColour)
{
    auto s = beschrifteter_zustand(-1, 1, 1);
    s->dichte_matrix(2, 2) = 1;
    s->dichte_matrix(4, 4) = 1000;
    const QImage bild = bitmap_zeichnen(*s, 1000, "Automatisch");
    EXPECT_EQ(px(bild, 50, 40), farbe_rgb(farbrampe(1, 1000)));
    EXPECT_EQ(px(bild, 50, 40), qRgb(0, 0, 255));
    EXPECT_EQ(px(bild, 300, 300), schwarz_rgb);
}

TEST_F(DiagramBitmap, ReplacesTheBitmapAndKeepsItWhenTheComputationFails)
{
    auto s = beschrifteter_zustand(-100, 100, 10);
    EXPECT_EQ(diagramm_bild(*s), nullptr);
    const QImage& erstes = bitmap_zeichnen(*s, 8, "Automatisch");
    EXPECT_EQ(diagramm_bild(*s), &erstes);
    const Picture* alt = s->diagramm_bitmap.get();

    s->dichte_matrix(3, 3) = 3e38f;
    EXPECT_THROW(bitmap_zeichnen(*s, 8, "Automatisch"), AppError);
    EXPECT_EQ(s->diagramm_bitmap.get(), alt);

    s->dichte_matrix(3, 3) = 1;
    const QImage& zweites = bitmap_zeichnen(*s, 8, "Automatisch");
    EXPECT_EQ(diagramm_bild(*s), &zweites);
    EXPECT_EQ(px(zweites, 40 + 22 + 5, 30 + 22 + 5), schwarz_rgb);
}

}  // namespace
}  // namespace vordalix
