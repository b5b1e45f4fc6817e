// The page "Dichtediagramm": drawing when the page is chosen and at every repaint, the
// list of grey levels and the list of label intervals.
#include "diagram_page_fixture.h"

#include "parameters/parameter_messages.h"
#include "diagram_qt/bitmap_diagram.h"

namespace vordalix::test {
namespace {

// The inner cells of the matrix holding the largest count, and one holding a count
// between zero and the largest.
struct Zellen {
    QPoint groesste;
    QPoint mittlere;
    QPoint leere;
};

Zellen zellen_suchen(const EvaluationState& s)
{
    Single groesste = 0;
    Zellen z{};
    for (Integer i = 2; i <= s.matrix_groesse; ++i)
        for (Integer j = 2; j <= s.matrix_groesse; ++j)
            if (s.dichte_matrix(i, j) > groesste) {
                groesste = s.dichte_matrix(i, j);
                z.groesste = {i, j};
            }
    for (Integer i = 2; i <= s.matrix_groesse; ++i)
        for (Integer j = 2; j <= s.matrix_groesse; ++j) {
            const Single v = s.dichte_matrix(i, j);
            // Off the axis cross, so that the centre pixel shows the cell.
            if (i == 12 || j == 12)
                continue;
            if (v > 0 && v < groesste / 2)
                z.mittlere = {i, j};
            if (v == 0)
                z.leere = {i, j};
        }
    return z;
}

TEST_F(DiagramPageTest, ChoosingThePageDrawsTheDiagramIntoThePaintBox)
{
    auswerten();
    EXPECT_EQ(s().diagramm_bitmap, nullptr);
    const int vorher = platform.busy_count;
    tabs()->setCurrentIndex(2);
    EXPECT_EQ(platform.busy_count, vorher + 1);
    EXPECT_EQ(platform.busy_depth, 0);
    ASSERT_NE(diagramm_bild(s()), nullptr);
    EXPECT_EQ(diagramm_bild(s())->size(), QSize(535, 525));
    EXPECT_EQ(s().anzahl_graustufen, 8);
    EXPECT_EQ(s().beschriftungs_intervall, 2);

    const QImage bild = gezeigt();
    ASSERT_EQ(bild.size(), QSize(535, 525));
    EXPECT_EQ(bild, diagramm_bild(s())->convertToFormat(QImage::Format_RGB32));

    const Zellen z = zellen_suchen(s());
    ASSERT_GT(z.mittlere.x(), 0);
    ASSERT_GT(z.leere.x(), 0);
    const QPoint mitte = zellmitte(z.mittlere.x(), z.mittlere.y());
    const Rgb grau = rgb(bild, mitte.x(), mitte.y());
    EXPECT_EQ(grau.r, grau.g);
    EXPECT_EQ(grau.g, grau.b);
    EXPECT_GT(grau.r, 0);
    EXPECT_LT(grau.r, 255);
    // The largest count gets the darkest of eight levels when some cell is empty.
    const QPoint dunkel = zellmitte(z.groesste.x(), z.groesste.y());
    EXPECT_EQ(rgb(bild, dunkel.x() + 3, dunkel.y() + 3), schwarz_rgb);
    const QPoint leer = zellmitte(z.leere.x(), z.leere.y());
    EXPECT_EQ(rgb(bild, leer.x(), leer.y()), weiss_rgb);

    struct Point {
        int x, y;
        Rgb farbe;
        const char* was;
    };
    const Point punkte[] = {
        {0, 0, rahmen_rgb, "frame, top left"},
        {534, 524, rahmen_rgb, "frame, bottom right"},
        {520, 300, weiss_rgb, "background right of the plot"},
        {271, 31, schwarz_rgb, "vertical axis line, top end"},
        {271, 490, schwarz_rgb, "vertical axis line, bottom end"},
        {41, 261, schwarz_rgb, "horizontal axis line, left end"},
        {501, 261, schwarz_rgb, "horizontal axis line, right end"},
        {271, 492, weiss_rgb, "below the vertical axis line"},
    };
    for (const Point& p : punkte)
        EXPECT_EQ(rgb(bild, p.x, p.y), p.farbe) << p.was;
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(DiagramPageTest, EveryRepaintDrawsAnewFromTheMatrix)
{
    auswerten();
    tabs()->setCurrentIndex(2);
    const Zellen z = zellen_suchen(s());
    const QPoint leer = zellmitte(z.leere.x(), z.leere.y());
    ASSERT_EQ(rgb(gezeigt(), leer.x(), leer.y()), weiss_rgb);

    // A count the picture does not show yet: the next repaint shows it in the darkest grey.
    s().dichte_matrix(z.leere.x(), z.leere.y()) = s().dichte_matrix(z.groesste.x(), z.groesste.y());
    const int vorher = platform.busy_count;
    const QImage bild = gezeigt();
    EXPECT_EQ(platform.busy_count, vorher + 1);
    EXPECT_EQ(platform.busy_depth, 0);
    EXPECT_EQ(rgb(bild, leer.x(), leer.y()), schwarz_rgb);
    EXPECT_EQ(bild, diagramm_bild(s())->convertToFormat(QImage::Format_RGB32));
}

TEST_F(DiagramPageTest, TypingSixteenRedrawsWithOneThenWithSixteen)
{
    auswerten();
    tabs()->setCurrentIndex(2);
    struct Zeichnung {
        Integer anzahl;
        Rgb mittlere_zelle;
    };
    const Zellen z = zellen_suchen(s());
    const QPoint mitte = zellmitte(z.mittlere.x(), z.mittlere.y());
    std::vector<Zeichnung> zeichnungen;
    int vorher = platform.busy_count;
    // Connected after the page's own handler, so it sees what each change drew.
    QObject::connect(graustufen(), &QComboBox::editTextChanged, form.get(), [&] {
        if (platform.busy_count == vorher)
            return;
        vorher = platform.busy_count;
        zeichnungen.push_back({s().anzahl_graustufen, rgb(*diagramm_bild(s()), mitte.x(), mitte.y())});
    });
    tippen(graustufen(), QStringLiteral("16"));
    EXPECT_EQ(graustufen()->currentText(), QStringLiteral("16"));
    ASSERT_EQ(zeichnungen.size(), 2u);
    EXPECT_EQ(zeichnungen[0].anzahl, 1);
    // One level: every painted cell is black.
    EXPECT_EQ(zeichnungen[0].mittlere_zelle, schwarz_rgb);
    EXPECT_EQ(zeichnungen[1].anzahl, 16);
    EXPECT_NE(zeichnungen[1].mittlere_zelle, schwarz_rgb);
    EXPECT_EQ(gezeigt(), diagramm_bild(s())->convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DiagramPageTest, ABadGreyLevelTextWarnsOnceWhateverRepaintsFollow)
{
    auswerten();
    tabs()->setCurrentIndex(2);
    tippen(graustufen(), QStringLiteral("4"));
    const QImage mit_vier = gezeigt();

    const int vorher = platform.busy_count;
    tippen(graustufen(), QStringLiteral("x"));
    EXPECT_EQ(platform.busy_count, vorher);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::warnung);
    EXPECT_EQ(platform.messages[0].text, meldung::kein_positiver_integer);
    EXPECT_EQ(platform.messages[0].buttons, Buttons::ok);

    // The repaints draw with the last accepted number and stay quiet.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(gezeigt(), mit_vier);
        paint_box()->repaint();
        QApplication::processEvents();
    }
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(s().anzahl_graustufen, 4);
    EXPECT_TRUE(platform.errors.empty());

    // Another bad text is refused again; an accepted one forgets the refusal.
    tippen(graustufen(), QStringLiteral("0"));
    EXPECT_EQ(platform.messages.size(), 2u);
    tippen(graustufen(), QStringLiteral("2"));
    EXPECT_EQ(s().anzahl_graustufen, 2);
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(DiagramPageTest, AWarningRaisedWhilePaintingIsShownAfterThePaintEvent)
{
    auswerten();
    tabs()->setCurrentIndex(2);
    const QImage mit_acht = gezeigt();
    {
        // A text the list's own handler has not seen: the repaint is the first to read it.
        const QSignalBlocker still(graustufen());
        graustufen()->setEditText(QStringLiteral("-3"));
    }
    // The paint event has ended when repaint returns: the box waits for the event loop.
    paint_box()->repaint();
    EXPECT_TRUE(platform.messages.empty());
    QApplication::processEvents();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, meldung::kein_positiver_integer);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(gezeigt(), mit_acht);
        QApplication::processEvents();
    }
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.busy_depth, 0);
}

TEST_F(DiagramPageTest, AFailingRepaintReportsOnceAfterThePaintAndKeepsThePicture)
{
    auswerten();
    tabs()->setCurrentIndex(2);
    tippen(graustufen(), QStringLiteral("1"));
    const QImage vorher = gezeigt();
    const Zellen z = zellen_suchen(s());
    Single& zelle = s().dichte_matrix(z.leere.x(), z.leere.y());
    // With one level the count per level is the largest count, too large for a Real.
    zelle = 3.0e38F;
    paint_box()->repaint();
    EXPECT_TRUE(platform.errors.empty());
    QApplication::processEvents();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(gezeigt(), vorher);
        QApplication::processEvents();
    }
    EXPECT_EQ(platform.errors, std::vector<std::string>{"Überlauf bei Gleitkomma-Operation."});
    EXPECT_EQ(platform.busy_depth, 0);

    // Once the drawing works again, a new failure is reported again.
    zelle = 1;
    EXPECT_NE(gezeigt(), vorher);
    zelle = 3.0e38F;
    gezeigt();
    QApplication::processEvents();
    EXPECT_EQ(platform.errors.size(), 2u);

    // A failure the list's change has reported is not reported again by the repaints.
    zelle = 1;
    gezeigt();
    zelle = 3.0e38F;
    skalierung()->setCurrentIndex(2);
    EXPECT_EQ(platform.errors.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        gezeigt();
        QApplication::processEvents();
    }
    EXPECT_EQ(platform.errors.size(), 3u);
}

TEST_F(DiagramPageTest, ALabelIntervalItemChangesTheLabelsOnly)
{
    auswerten();
    tabs()->setCurrentIndex(2);
    const QImage automatisch = gezeigt();
    const int vorher = platform.busy_count;
    skalierung()->setCurrentIndex(3);
    EXPECT_EQ(skalierung()->currentText(), QStringLiteral("jedes 3."));
    EXPECT_EQ(platform.busy_count, vorher + 1);
    EXPECT_EQ(s().beschriftungs_intervall, 3);
    // The zero class 12 lies three intervals above class 3.
    EXPECT_EQ(s().skalierung_mitte, 3);
    const QImage jedes_dritte = gezeigt();
    EXPECT_EQ(jedes_dritte, diagramm_bild(s())->convertToFormat(QImage::Format_RGB32));
    // The labels above the plot and left of it differ; the plot itself is the same.
    EXPECT_NE(jedes_dritte.copy(0, 0, 535, 30), automatisch.copy(0, 0, 535, 30));
    EXPECT_NE(jedes_dritte.copy(0, 30, 40, 462), automatisch.copy(0, 30, 40, 462));
    EXPECT_EQ(jedes_dritte.copy(40, 30, 462, 462), automatisch.copy(40, 30, 462, 462));

    // A typed text that names no item keeps the interval and redraws with it.
    tippen(skalierung(), QStringLiteral("jedes"));
    EXPECT_EQ(s().beschriftungs_intervall, 3);
    EXPECT_EQ(gezeigt(), jedes_dritte);

    skalierung()->setCurrentIndex(0);
    EXPECT_EQ(s().beschriftungs_intervall, 2);
    EXPECT_EQ(gezeigt(), automatisch);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.errors.empty());
}

}  // namespace
}  // namespace vordalix::test
