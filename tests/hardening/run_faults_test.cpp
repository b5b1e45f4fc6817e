// A measurement file that changes between the file dialog and the reading: it vanished,
// its folder vanished or became a file, it became a folder, or it shrank. The run
// stops with the user's text, and the matrices and force pairs of the last completed
// run stay as they were, so the table and diagram pages still show that run.
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run/evaluation_run.h"
#include "import/measurement_file.h"
#include "state/app_error.h"
#include "state/number_text.h"
#include "measurement_file_builder.h"
#include "standard_parameters.h"
#include "temp_folder.h"

namespace vordalix {
namespace {

using test::put_file;

class QuietRunView : public RunView {
public:
    void memo1(Integer) override {}
    void memo2(Integer) override {}
    void memo3(Integer) override {}
    Answer message(MessageKind, const std::string& text, Buttons = Buttons::ok) override
    {
        meldungen.push_back(text);
        return Answer::ok;
    }
    void berechnung_beginnt() override {}
    void start(Integer) override {}
    void step() override {}
    void berechnung_fertig() override {}
    void berechnung_abgebrochen() override {}
    std::vector<std::string> meldungen;
};

// Two channels of werte_je_kanal values each, sampled at 1 kHz, forces spread over ±4 N.
std::string messdatei(int werte_je_kanal)
{
    return test::MeasurementFileBuilder()
        .line("TITLE = Haertetest")
        .xscale("0.001")
        .xoffset("0")
        .values(2 * werte_je_kanal,
                [&](int i) {
                    const int kanal = i / werte_je_kanal, k = i % werte_je_kanal;
                    return std::to_string((k * 7 + kanal * 3) % 81 / 10.0 - 4.0);
                })
        .text();
}

struct Ergebnis {
    DensityMatrix dichte_matrix;
    DensityMatrix dichte_matrix_normiert;
    OneBasedArray<ForcePair, max_kraftpaare> kraftpaare;
};

std::unique_ptr<Ergebnis> ergebnis_von(const EvaluationState& s)
{
    return std::make_unique<Ergebnis>(Ergebnis{s.dichte_matrix, s.dichte_matrix_normiert, s.kraftpaare});
}

bool gleich(const DensityMatrix& a, const DensityMatrix& b)
{
    for (Integer i = 1; i <= max_matrix_groesse; ++i)
        for (Integer j = 1; j <= max_matrix_groesse; ++j)
            if (std::memcmp(&a.row(i)[j - 1], &b.row(i)[j - 1], sizeof(Single)) != 0)
                return false;
    return true;
}

bool gleich(const OneBasedArray<ForcePair, max_kraftpaare>& a, const OneBasedArray<ForcePair, max_kraftpaare>& b)
{
    return std::memcmp(a.data.data(), b.data.data(), sizeof a.data) == 0;
}

class RunFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_decimal_separator(',');
        s = make_evaluation_state();
        test::standard_parameters(*s);

        std::filesystem::create_directory(ordner.path() / "messungen");
        eingaben.dateiname = ordner / "messungen/probe.txt";
        put_file(eingaben.dateiname, messdatei(1000));
        ASSERT_EQ(auswertung_ausfuehren(*s, eingaben, view), RunResult::abgeschlossen);
        letzter_lauf = ergebnis_von(*s);
        // The run counted something, so an untouched matrix is told from a cleared one.
        Single gezaehlt = 0;
        for (Integer i = 2; i <= s->matrix_groesse; ++i)
            for (Integer j = 2; j <= s->matrix_groesse; ++j)
                gezaehlt += s->dichte_matrix(i, j);
        ASSERT_GT(gezaehlt, 0.0f);
    }

    bool letzter_lauf_steht() const
    {
        return gleich(s->dichte_matrix, letzter_lauf->dichte_matrix)
               && gleich(s->dichte_matrix_normiert, letzter_lauf->dichte_matrix_normiert)
               && gleich(s->kraftpaare, letzter_lauf->kraftpaare);
    }

    test::TempFolder ordner;
    std::unique_ptr<EvaluationState> s;
    RunInputs eingaben;
    QuietRunView view;
    std::unique_ptr<Ergebnis> letzter_lauf;
};

TEST_F(RunFaults, AFileThatIsGoneStopsTheRunAndKeepsTheLastResult)
{
    const std::filesystem::path datei = eingaben.dateiname;
    struct Fall {
        const char* was_geschah;
        std::function<void()> aendern;
        std::string text;
    };
    const Fall faelle[] = {
        {"die Datei wurde gelöscht", [&] { std::filesystem::remove(datei); }, "Datei nicht gefunden"},
        {"der Ordner wurde gelöscht", [&] { std::filesystem::remove_all(datei.parent_path()); }, "Datei nicht gefunden"},
        {"der Ordner ist jetzt eine Datei",
         [&] {
             std::filesystem::remove_all(datei.parent_path());
             put_file(datei.parent_path(), "x");
         },
         "Ungültiger Dateiname"},
        {"die Datei ist jetzt ein Ordner",
         [&] {
             std::filesystem::remove(datei);
             std::filesystem::create_directory(datei);
         },
         "Dateizugriff verweigert"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was_geschah);
        std::filesystem::remove_all(datei.parent_path());
        std::filesystem::create_directory(datei.parent_path());
        put_file(datei, messdatei(1000));
        f.aendern();
        try {
            auswertung_ausfuehren(*s, eingaben, view);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.what(), f.text);
        }
        EXPECT_TRUE(letzter_lauf_steht());
    }
    EXPECT_TRUE(view.meldungen.empty());
}

TEST_F(RunFaults, AFileThatShrankStopsTheRunAndKeepsTheLastResult)
{
    struct Fall {
        const char* inhalt;
        std::string datei;
        std::string meldung;  // shown by the run's own error box
        std::string fehler;   // raised to the platform's error box
    };
    const std::string kopf = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    const Fall faelle[] = {
        // 0,5 s at 1 kHz needs 500 values per channel.
        {"200 Werte je Kanal", messdatei(200), "Meßdauer wurde zu groß gewählt!", ""},
        {"499 Werte je Kanal", messdatei(499), "Meßdauer wurde zu groß gewählt!", ""},
        {"eine angefangene letzte Zeile", messdatei(400).substr(0, messdatei(400).size() - 3),
         "Meßdauer wurde zu groß gewählt!", ""},
        {"nur der Kopf", kopf, "", "Gleitkommadivision durch Null"},
        {"im Kopf abgeschnitten", kopf.substr(0, kopf.size() - 5), "", meldung::dataval_fehlt},
        {"leer", "", "", meldung::xscale_fehlt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        view.meldungen.clear();
        put_file(eingaben.dateiname, f.datei);
        std::string fehler;
        try {
            EXPECT_EQ(auswertung_ausfuehren(*s, eingaben, view), RunResult::messdauer_zu_gross);
        } catch (const AppError& e) {
            fehler = e.what();
        }
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_EQ(view.meldungen, f.meldung.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{f.meldung});
        EXPECT_TRUE(letzter_lauf_steht());
    }
}

// Files a hostile tester chooses: the run never waits or grows without bound, its text
// names the cause and quotes the input readably, and the last results stay.
TEST_F(RunFaults, HostileFilesAndParametersAreRefusedAndKeepTheLastResult)
{
    const std::string datei = eingaben.dateiname;
    const std::string kopf = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    const std::string riesig(3u << 20, '7');
    struct Fall {
        const char* was;
        std::function<void()> vorbereiten;
        std::string text;
    };
    const Fall faelle[] = {
        {"eine Pipe ohne Schreiber",
         [&] {
             std::filesystem::remove(datei);
             ASSERT_EQ(::mkfifo(datei.c_str(), 0600), 0);
         },
         "\"" + datei + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden"},
        {"ein Link auf /dev/zero",
         [&] {
             std::filesystem::remove(datei);
             std::filesystem::create_symlink("/dev/zero", datei);
         },
         "\"" + datei + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden"},
        {"ein Wert von 3 MB", [&] { put_file(datei, kopf + "1,5 \r\n" + riesig + " \r\n"); },
         "'" + std::string(40, '7') + "…' ist kein gültiger Gleitkommawert"},
        {"ein NUL-Byte im Wert", [&] { put_file(datei, kopf + std::string("0,0\0" "5 \r\n", 7)); },
         "'0,0␀5' ist kein gültiger Gleitkommawert"},
        {"16 MB Nullbytes", [&] { put_file(datei, std::string(16u << 20, '\0')); },
         "Die Meßdatei enthält keine Zeile \"XSCALE =\""},
        {"ein negatives Abtastintervall",
         [&] { put_file(datei, "XSCALE = -0.0004\r\nXOFFSET = 0\r\nDATAVAL\r\n1 \r\n2 \r\n"); },
         "Das Abtastintervall der Meßdatei (XSCALE) ist nicht größer als 0; es gibt keinen Meßpunkt auszuwerten"},
        {"ein verkehrter Dichtebereich",
         [&] {
             s->dichte_min = Real::from(5);
             s->dichte_max = Real::from(-5);
         },
         "Die untere Grenze des Dichtebereichs liegt über der oberen; es gibt keine Klasse auszuwerten"},
        {"eine negative Schrittweite",
         [&] {
             s->dichte_min = Real::from(5);
             s->dichte_max = Real::from(-5);
             s->dichte_schrittweite = Real::from(-1);
         },
         "Die untere Grenze des Dichtebereichs liegt über der oberen; es gibt keine Klasse auszuwerten"},
        {"nur eine negative Schrittweite", [&] { s->dichte_schrittweite = Real::from(-1); },
         "Die Schrittweite ist kleiner als 0; es gibt keine Klasse auszuwerten"},
    };
    ::alarm(60);  // a run that waits on the pipe fails instead of hanging
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Real min = s->dichte_min, max = s->dichte_max, breite = s->dichte_schrittweite;
        f.vorbereiten();
        try {
            auswertung_ausfuehren(*s, eingaben, view);
            ADD_FAILURE() << "kein Fehler";
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()), f.text);
        }
        EXPECT_TRUE(letzter_lauf_steht());
        s->dichte_min = min;
        s->dichte_max = max;
        s->dichte_schrittweite = breite;
        std::filesystem::remove(datei);
        put_file(datei, messdatei(1000));
    }
    ::alarm(0);
}

// A line far longer than any the reader keeps costs no memory beyond its first part:
// before the header it is skipped, and the file is read as usual.
TEST_F(RunFaults, AnOverlongLineBeforeTheHeaderIsSkipped)
{
    put_file(eingaben.dateiname, "TITLE = " + std::string(5u << 20, 'x') + "\r\n" + messdatei(1000));
    EXPECT_EQ(auswertung_ausfuehren(*s, eingaben, view), RunResult::abgeschlossen);
    EXPECT_TRUE(letzter_lauf_steht());
}

}  // namespace
}  // namespace vordalix
