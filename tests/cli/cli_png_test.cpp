// SPDX-License-Identifier: MIT
// vordalix-cli --png: the diagram page's bitmap of the evaluated state, as a PNG file.
#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include "cli_fixture.h"
#include "evaluated_state.h"
#include "svg_legend.h"
#include "diagram/axis_labels.h"
#include "diagram_qt/bitmap_diagram.h"
#include "diagram_qt/figure.h"
#include "state/number_text.h"
#include "state/program_identity.h"
#include "state/sha256.h"

namespace vordalix {
namespace {

using test::Cli;
using test::Outcome;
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
        add_fixture("diagram_page", "zwei_kanaele_gestreut.txt");
        add_fixture("diagram_page", "zwei_kanaele_gestreut.val");
    }

    QImage expected(Integer count, const std::string& labelling)
    {
        const auto s = test::evaluated((folder / "zwei_kanaele_gestreut.val").string(),
                                       (folder / "zwei_kanaele_gestreut.txt").string());
        choose_label_interval(*s, labelling);
        return bitmap_zeichnen(*s, count, labelling).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(CliPng, ThePngIsTheBitmapOfTheSameState)
{
    struct Case {
        const char* words;
        Integer count;
        const char* labelling;
    };
    const Case cases[] = {
        {"", 8, "Automatisch"},
        {"--grey-levels 16 --labels 3", 16, "jedes 3."},
        {"--labels=10 --grey-levels=1", 1, "jedes 10."},
        {"--grey-levels 300 --labels auto", 300, "Automatisch"},
    };
    for (const Case& f : cases) {
        const Outcome e = cli(std::string("--params zwei_kanaele_gestreut.val --png ") + f.words
                              + " zwei_kanaele_gestreut.txt");
        EXPECT_EQ(e.status, 0) << f.words << ": " << e.err;
        EXPECT_EQ(e.err, "") << f.words;
        const std::string png = file("zwei_kanaele_gestreut.png");
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8)) << f.words;
        QImage image;
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"))
            << f.words;
        EXPECT_EQ(image.size(), QSize(535, 525)) << f.words;
        EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32) == expected(f.count, f.labelling)) << f.words;
        // 8 bits of grey (colour type 0) where every pixel is grey, else 8 bits of colour.
        EXPECT_EQ(png[24], '\x08') << f.words;
        EXPECT_EQ(png[25], image.allGray() ? '\x00' : '\x02') << f.words;
        EXPECT_FALSE(exists("zwei_kanaele_gestreut.wmf")) << f.words;
        fs::remove(folder / "zwei_kanaele_gestreut.png");
    }
}

TEST_F(CliPng, BothDiagramsBesideEachFileAndAFailedOneFailsOnlyItsFile)
{
    fs::copy_file(folder / "zwei_kanaele_gestreut.txt", folder / "zweite.txt");
    // A folder of the picture's name cannot be replaced by a file.
    fs::create_directory(folder / "zweite.png");
    const Outcome e = cli("--params zwei_kanaele_gestreut.val --mmo --png --wmf zwei_kanaele_gestreut.txt zweite.txt");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "zwei_kanaele_gestreut.txt: 600 Punkte pro Kanal, 500 ausgewertet (83 %), 0 nicht gezählt\n");
    EXPECT_EQ(e.err,
              "zweite.txt: Kann Datei zweite.png nicht erstellen: \"zweite.png\" ist ein Ordner, keine Datei; es wurde "
              "nichts geschrieben\n");
    EXPECT_TRUE(exists("zwei_kanaele_gestreut.mmo"));
    EXPECT_TRUE(exists("zwei_kanaele_gestreut.png"));
    EXPECT_TRUE(exists("zwei_kanaele_gestreut.wmf"));
    EXPECT_TRUE(fs::is_directory(folder / "zweite.png"));
    // The failed picture does not keep the file's other outputs from being written.
    EXPECT_TRUE(exists("zweite.mmo"));
    EXPECT_TRUE(exists("zweite.wmf"));
}

// --svg, --pdf and --figure-png: the figure for papers of the evaluated state, the same
// bytes as the figure drawn in the test process (the PDF apart, which carries its time of
// making), titled with the measurement file's name; the figure's PNG of 300 dpi stands
// beside the page's PNG of --png under a name of its own.
TEST_F(CliPng, TheFigureInEveryFormatIsTheFigureOfTheSameState)
{
    const Outcome e = cli(
        "--params zwei_kanaele_gestreut.val --svg --pdf --figure-png --png --grey-levels 4 zwei_kanaele_gestreut.txt");
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.err, "");
    const auto s = test::evaluated((folder / "zwei_kanaele_gestreut.val").string(),
                                   (folder / "zwei_kanaele_gestreut.txt").string());
    choose_label_interval(*s, "Automatisch");
    set_decimal_separator(',');
    const FigureProvenance provenance{std::string("Vordalix ") + program_version(), "zwei_kanaele_gestreut.txt",
                                      sha256_hex(file("zwei_kanaele_gestreut.txt")), std::nullopt};
    EXPECT_EQ(file("zwei_kanaele_gestreut.svg"), figure_bytes(*s, 4, "Automatisch", "zwei_kanaele_gestreut.txt",
                                                              FigureFormat::svg, Language::german, &provenance));
    const std::string pdf = file("zwei_kanaele_gestreut.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(file("zwei_kanaele_gestreut.svg").find("<title>zwei_kanaele_gestreut.txt</title>"), std::string::npos);
    EXPECT_EQ(file("zwei_kanaele_gestreut.figure.png"), figure_bytes(*s, 4, "Automatisch", "zwei_kanaele_gestreut.txt",
                                                                     FigureFormat::png, Language::german, &provenance));
    for (const auto& [name, width] :
         {std::pair{"zwei_kanaele_gestreut.figure.png", 1004}, std::pair{"zwei_kanaele_gestreut.png", 535}}) {
        QImage image;
        const std::string png = file(name);
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"))
            << name;
        EXPECT_EQ(image.width(), width) << name;
    }
}

// --figure-language names the figure's language whatever the settings; without it the
// figure speaks the messages' language. Its separator is the language's, not the locale's.
TEST_F(CliPng, TheFigureLanguageChoosesTheFiguresTextsAndSeparator)
{
    const struct {
        const char* environment;
        const char* option;
        bool english;
    } cases[] = {
        {"LANGUAGE= LANG=de_DE.UTF-8", "--figure-language en", true},
        {"LANGUAGE= LANG=de_DE.UTF-8", "", false},
        {"LANGUAGE= LANG=C.UTF-8 LC_NUMERIC=de_DE.UTF-8", "--figure-language de", false},
        {"LANGUAGE= LANG=C.UTF-8 LC_NUMERIC=de_DE.UTF-8", "", true},
        {"LANGUAGE=en LANG=de_DE.UTF-8", "--figure-language=de", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.option);
        const Outcome e = cli(std::string("--params parameter.val --svg ") + c.option + " null_kraefte.txt",
                              c.environment);
        ASSERT_EQ(e.status, 0) << e.err;
        const std::string svg = file("null_kraefte.svg");
        EXPECT_NE(svg.find(c.english ? ">Force component 1 in N</text>" : ">Kraftkomponente 1 in N</text>"),
                  std::string::npos);
        // The class labels -0,5 and 0,5 with the language's separator.
        EXPECT_NE(svg.find(c.english ? ">−0.5</text>" : ">−0,5</text>"), std::string::npos);
        EXPECT_EQ(svg.find(c.english ? ">-0,5</text>" : ">-0.5</text>"), std::string::npos);
        fs::remove(folder / "null_kraefte.svg");
    }
    const Outcome wrong = cli("--params parameter.val --svg --figure-language fr null_kraefte.txt");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.starts_with("vordalix-cli: Die Sprache der Abbildung \"fr\" ist weder de noch en\n"))
        << wrong.err;
}

// A PDF string as Qt and the provenance write it: UTF-16 in hexadecimal after FEFF.
std::string pdf_hex(const std::string& ascii)
{
    std::string hex = "<FEFF";
    for (const char c : ascii) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(c));
        hex += unit;
    }
    return hex + ">";
}

// The text chunks of a PNG, keyword and text, in their order.
std::vector<std::pair<std::string, std::string>> png_texts(const std::string& png)
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[k])); };
        const std::size_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (png.compare(at + 4, 4, "tEXt") == 0) {
            const std::string data = png.substr(at + 8, length);
            texts.emplace_back(data.substr(0, data.find('\0')), data.substr(data.find('\0') + 1));
        }
        at += 12 + length;
    }
    return texts;
}

// Every figure names the program, its version and the measurement file with its SHA-256;
// the PDF's date is the record's time, and every object offset of the PDF still points at
// its object after the Info dictionary grew.
TEST_F(CliPng, FiguresCarryTheirProvenance)
{
    const Outcome e = cli("--params zwei_kanaele_gestreut.val --svg --pdf --png zwei_kanaele_gestreut.txt",
                          "LANG=de_DE.UTF-8 SOURCE_DATE_EPOCH=1700000000");
    ASSERT_EQ(e.status, 0) << e.err;
    const std::string producer = std::string("Vordalix ") + program_version();
    const std::string digest = sha256_hex(file("zwei_kanaele_gestreut.txt"));

    EXPECT_NE(
        file("zwei_kanaele_gestreut.svg")
            .find("<metadata><vordalix:provenance xmlns:vordalix=\"https://vordalix.org/provenance\" producer=\""
                  + producer + "\" input=\"zwei_kanaele_gestreut.txt\" input-sha256=\"" + digest + "\"/></metadata>"),
        std::string::npos);

    const std::string pdf = file("zwei_kanaele_gestreut.pdf");
    EXPECT_NE(pdf.find("\n/Producer " + pdf_hex(producer) + "\n"), std::string::npos);
    EXPECT_NE(pdf.find("\n/Subject " + pdf_hex("zwei_kanaele_gestreut.txt, SHA-256 " + digest) + "\n"),
              std::string::npos);
    EXPECT_NE(pdf.find("\n/CreationDate (D:20231114221320Z)\n"), std::string::npos);
    EXPECT_EQ(pdf.find("Q t"), std::string::npos) << "Qt's producer is replaced";
    const std::size_t xref = pdf.rfind("\nxref\n0 ");
    ASSERT_NE(xref, std::string::npos);
    const std::size_t first = pdf.find('\n', xref + 6) + 1;
    const int entries = std::atoi(pdf.substr(xref + 8).c_str());
    ASSERT_GT(entries, 3);
    for (int k = 1; k < entries; ++k) {
        const std::size_t offset = std::stoul(pdf.substr(first + 20 * static_cast<std::size_t>(k), 10));
        EXPECT_EQ(pdf.compare(offset, std::to_string(k).size() + 6, std::to_string(k) + " 0 obj"), 0) << k;
    }
    const std::size_t start = pdf.rfind("startxref\n");
    EXPECT_EQ(std::stoul(pdf.substr(start + 10)), xref + 1);

    EXPECT_EQ(png_texts(file("zwei_kanaele_gestreut.png")),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Software", producer}, {"Source", "zwei_kanaele_gestreut.txt"}, {"Source SHA-256", digest}}));
    // The picture itself is the same as before: the chunks only come beside it.
    QImage png;
    ASSERT_TRUE(png.loadFromData(QByteArray::fromStdString(file("zwei_kanaele_gestreut.png")), "PNG"));
    EXPECT_EQ(png.text(QStringLiteral("Source SHA-256")).toStdString(), digest);
}

// A record of every kind of picture reproduces byte for byte: the PDF's date is the
// record's, and no picture names the temporary folder it is made in again.
TEST_F(CliPng, PicturesOfARecordReproduce)
{
    const Outcome e = cli(
        "--params zwei_kanaele_gestreut.val --svg --pdf --png --wmf --record zwei_kanaele_gestreut.txt");
    ASSERT_EQ(e.status, 0) << e.err;
    const Outcome again = cli("reproduce zwei_kanaele_gestreut.vordalix.json");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "zwei_kanaele_gestreut.svg: gleich\nzwei_kanaele_gestreut.pdf: gleich\n"
                         "zwei_kanaele_gestreut.png: gleich\nzwei_kanaele_gestreut.wmf: gleich\n");
}

// The pictures never need a display: a DISPLAY or WAYLAND_DISPLAY that names none, even
// a platform asked for in QT_QPA_PLATFORM, does not stop them.
TEST_F(CliPng, PicturesAreDrawnWithoutADisplayWhateverTheEnvironmentNames)
{
    for (const char* environment : {"LANG=de_DE.UTF-8 DISPLAY=:99", "LANG=de_DE.UTF-8 WAYLAND_DISPLAY=wayland-99",
                                    "LANG=de_DE.UTF-8 DISPLAY=:99 QT_QPA_PLATFORM=xcb"}) {
        const Outcome e = cli(
            "--params zwei_kanaele_gestreut.val --png --svg --pdf --figure-png zwei_kanaele_gestreut.txt", environment);
        EXPECT_EQ(e.status, 0) << environment << ": " << e.err;
        EXPECT_EQ(e.err, "") << environment;
        for (const char* name : {"zwei_kanaele_gestreut.png", "zwei_kanaele_gestreut.svg", "zwei_kanaele_gestreut.pdf",
                                 "zwei_kanaele_gestreut.figure.png"}) {
            EXPECT_TRUE(exists(name)) << environment << ": " << name;
            fs::remove(folder / name);
        }
    }
}

// The largest count of grey levels: the figure is drawn, with a legend of few rows.
TEST_F(CliPng, TheLargestLevelCountGivesAFigureWithABoundedLegend)
{
    const Outcome e = cli(
        "--params zwei_kanaele_gestreut.val --svg --grey-levels 2147483647 zwei_kanaele_gestreut.txt");
    ASSERT_EQ(e.status, 0) << e.err;
    const test::SvgLegend legend = test::svg_legend(file("zwei_kanaele_gestreut.svg"));
    ASSERT_EQ(legend.xml_error, "");
    EXPECT_GE(legend.rows, 1);
    EXPECT_LE(legend.rows, 12);
}

}  // namespace
}  // namespace vordalix
