// vordalix-cli --png: the diagram page's bitmap of the evaluated state, as a PNG file.
#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include "cli_fixture.h"
#include "evaluated_state.h"
#include "diagram/axis_labels.h"
#include "diagram_qt/bitmap_diagram.h"
#include "diagram_qt/figure.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

using test::Cli;
using test::Ergebnis;
namespace fs = std::filesystem;

// The bitmap's labels need Qt's fonts in the test process as well.
void qt_gui()
{
    static int argc = 1;
    static char name[] = "test_cli_png";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    static QGuiApplication app(argc, argv);
}

class CliPng : public Cli {
protected:
    void SetUp() override
    {
        qt_gui();
        Cli::SetUp();
        dazu("diagram_page", "zwei_kanaele_gestreut.txt");
        dazu("diagram_page", "zwei_kanaele_gestreut.val");
    }

    QImage erwartet(Integer anzahl, const std::string& beschriftung)
    {
        const auto s = test::ausgewertet((ordner / "zwei_kanaele_gestreut.val").string(),
                                         (ordner / "zwei_kanaele_gestreut.txt").string());
        beschriftungs_intervall_waehlen(*s, beschriftung);
        return bitmap_zeichnen(*s, anzahl, beschriftung).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(CliPng, ThePngIsTheBitmapOfTheSameState)
{
    struct Fall {
        const char* woerter;
        Integer anzahl;
        const char* beschriftung;
    };
    const Fall faelle[] = {
        {"", 8, "Automatisch"},
        {"--grey-levels 16 --labels 3", 16, "jedes 3."},
        {"--labels=10 --grey-levels=1", 1, "jedes 10."},
        {"--grey-levels 300 --labels auto", 300, "Automatisch"},
    };
    for (const Fall& f : faelle) {
        const Ergebnis e = cli(std::string("--params zwei_kanaele_gestreut.val --png ") + f.woerter +
                               " zwei_kanaele_gestreut.txt");
        EXPECT_EQ(e.status, 0) << f.woerter << ": " << e.err;
        EXPECT_EQ(e.err, "") << f.woerter;
        const std::string png = datei("zwei_kanaele_gestreut.png");
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8)) << f.woerter;
        QImage bild;
        ASSERT_TRUE(bild.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"))
            << f.woerter;
        EXPECT_EQ(bild.size(), QSize(535, 525)) << f.woerter;
        EXPECT_TRUE(bild.convertToFormat(QImage::Format_RGB32) == erwartet(f.anzahl, f.beschriftung)) << f.woerter;
        EXPECT_FALSE(gibt_es("zwei_kanaele_gestreut.wmf")) << f.woerter;
        fs::remove(ordner / "zwei_kanaele_gestreut.png");
    }
}

TEST_F(CliPng, BothDiagramsBesideEachFileAndAFailedOneFailsOnlyItsFile)
{
    fs::copy_file(ordner / "zwei_kanaele_gestreut.txt", ordner / "zweite.txt");
    // A folder of the picture's name cannot be replaced by a file.
    fs::create_directory(ordner / "zweite.png");
    const Ergebnis e = cli("--params zwei_kanaele_gestreut.val --mmo --png --wmf zwei_kanaele_gestreut.txt zweite.txt");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "zwei_kanaele_gestreut.txt: 600 Punkte pro Kanal, 500 ausgewertet (83 %)\n");
    EXPECT_EQ(e.err, "zweite.txt: Kann Datei zweite.png nicht erstellen\n");
    EXPECT_TRUE(gibt_es("zwei_kanaele_gestreut.mmo"));
    EXPECT_TRUE(gibt_es("zwei_kanaele_gestreut.png"));
    EXPECT_TRUE(gibt_es("zwei_kanaele_gestreut.wmf"));
    EXPECT_TRUE(fs::is_directory(ordner / "zweite.png"));
    EXPECT_FALSE(gibt_es("zweite.wmf"));
}

// --svg and --pdf: the figure for papers of the evaluated state, the same bytes as the
// figure drawn in the test process, titled with the measurement file's name.
TEST_F(CliPng, SvgAndPdfAreTheFigureOfTheSameState)
{
    const Ergebnis e = cli("--params zwei_kanaele_gestreut.val --svg --pdf --grey-levels 4 zwei_kanaele_gestreut.txt");
    ASSERT_EQ(e.status, 0) << e.err;
    const auto s = test::ausgewertet((ordner / "zwei_kanaele_gestreut.val").string(),
                                     (ordner / "zwei_kanaele_gestreut.txt").string());
    beschriftungs_intervall_waehlen(*s, "Automatisch");
    set_decimal_separator(',');
    EXPECT_EQ(datei("zwei_kanaele_gestreut.svg"),
              figure_bytes(*s, 4, "Automatisch", "zwei_kanaele_gestreut.txt", FigureFormat::svg));
    const std::string pdf = datei("zwei_kanaele_gestreut.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(datei("zwei_kanaele_gestreut.svg").find("<title>zwei_kanaele_gestreut.txt</title>"), std::string::npos);
}

}  // namespace
}  // namespace vordalix
