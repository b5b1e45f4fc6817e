// The grey-level scale and the axis labelling: the interval tables, the first
// labelled class, the count per grey level, the level of a count and its colour, and
// the two lists of the diagram page.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "diagram/axis_labels.h"
#include "diagram/diagram_choices.h"
#include "diagram/grey_scale.h"
#include "state/app_error.h"

namespace vordalix {
namespace {

using test::beschrifteter_zustand;

TEST(AutomatischesIntervall, FollowsTheMatrixSize)
{
    const struct {
        Integer n, intervall;
    } faelle[] = {{2, 1},   {20, 1},  {21, 2},  {40, 2},  {41, 3},  {60, 3},  {61, 4},  {100, 5}, {101, 6},
                  {120, 6}, {121, 7}, {160, 8}, {161, 9}, {180, 9}, {181, 10}, {201, 10}, {250, 10}};
    for (const auto& f : faelle)
        EXPECT_EQ(automatisches_intervall(f.n), f.intervall) << "n = " << f.n;
}

TEST(AutomatischSkalierung, OnlyTheExactTextAutomatischRecomputes)
{
    auto s = beschrifteter_zustand(-100, 100, 10);  // n = 22
    ASSERT_EQ(s->matrix_groesse, 22);
    s->beschriftungs_intervall = 7;
    for (const char* text : {"automatisch", "Automatisch ", "jedes 3.", ""}) {
        automatisch_skalierung_berechnen(*s, text);
        EXPECT_EQ(s->beschriftungs_intervall, 7) << text;
    }
    automatisch_skalierung_berechnen(*s, "Automatisch");
    EXPECT_EQ(s->beschriftungs_intervall, 2);
}

TEST(AutomatischSkalierung, AnIntervalNeverSetIsTakenFromTheRule)
{
    // The list held another text before the first drawing: without this the labels
    // would never advance and the first labelled class would divide by zero.
    auto s = beschrifteter_zustand(-100, 100, 10);
    s->beschriftungs_intervall = 0;
    automatisch_skalierung_berechnen(*s, "irgendwas");
    EXPECT_EQ(s->beschriftungs_intervall, 2);
}

TEST(BeschriftungsIntervallWaehlen, ItemsSetTheirNumberOtherTextsKeepTheInterval)
{
    auto s = beschrifteter_zustand(-100, 100, 10);
    const struct {
        const char* text;
        Integer erwartet;  // starting from 4
    } faelle[] = {
        {"jedes 1.", 1},  {"jedes 5.", 5},   {"jedes 10.", 10}, {"Automatisch", 2}, {"jedes 11.", 4},
        {"jedes 0.", 4},  {"jedes 3", 4},    {"Jedes 3.", 4},   {"jedes 03.", 4},   {"jedes  3.", 4},
        {"jedes 3. ", 4}, {"AUTOMATISCH", 4}, {"", 4},          {"jedes .", 4},
    };
    for (const auto& f : faelle) {
        s->beschriftungs_intervall = 4;
        beschriftungs_intervall_waehlen(*s, f.text);
        EXPECT_EQ(s->beschriftungs_intervall, f.erwartet) << '"' << f.text << '"';
    }
}

TEST(BeschriftungsIntervallWaehlen, AutomatischAfterAnItemRecomputesAtOnce)
{
    auto s = beschrifteter_zustand(-50, 50, 1);  // n = 102
    beschriftungs_intervall_waehlen(*s, "jedes 4.");
    EXPECT_EQ(s->beschriftungs_intervall, 4);
    beschriftungs_intervall_waehlen(*s, "Automatisch");
    EXPECT_EQ(s->beschriftungs_intervall, 6);
}

TEST(SkalierungMitte, LinesTheLabelsUpOnTheZeroClass)
{
    const struct {
        Extended min, max, schritt;
        Integer intervall;
        Integer n, nullklasse, mitte;
    } faelle[] = {
        {-100, 100, 10, 2, 22, 12, 2},   // automatic interval: −100, −80, ..., 0, ..., 100
        {-100, 100, 10, 3, 22, 12, 3},   // −90, −60, −30, 0, ...
        {-100, 100, 10, 10, 22, 12, 2},  // classes 2, 12, 22
        {-50, 50, 10, 6, 12, 7, 2},      // z − 2 < 6: labels at 2 and 8, the zero class unlabelled
        {-50, 50, 10, 5, 12, 7, 2},      // z − 2 = I: one interval below the zero class
        {-5, 5, 2, 1, 7, 3, 2},          // no zero class: z = n div 2
        {-5, 5, 2, 2, 7, 3, 2},
        {-5, 5, 10, 1, 3, 1, 2},         // classes −5 and 5: z = 1
        {0, 0, 1, 1, 2, 2, 2},           // a single class, value 0
    };
    for (const auto& f : faelle) {
        auto s = beschrifteter_zustand(f.min, f.max, f.schritt);
        ASSERT_EQ(s->matrix_groesse, f.n);
        EXPECT_EQ(nullklasse(*s), f.nullklasse) << f.min << ".." << f.max << " by " << f.schritt;
        s->beschriftungs_intervall = f.intervall;
        skalierung_mitte_berechnen(*s);
        EXPECT_EQ(s->skalierung_mitte, f.mitte) << f.min << ".." << f.max << " by " << f.schritt << ", I = "
                                                << f.intervall;
    }
}

TEST(SkalierungMitte, TheZeroClassMustBeExactlyZero)
{
    auto s = beschrifteter_zustand(-100, 100, 10);
    s->dichte_matrix(12, 1) = 1e-30f;
    EXPECT_EQ(nullklasse(*s), 11);  // n div 2
    s->dichte_matrix(5, 1) = -0.0f;  // negative zero compares equal to 0
    EXPECT_EQ(nullklasse(*s), 5);
}

TEST(SkalierungMitte, AMatrixSizeAbove201ReadsOnlyTheMatrix)
{
    auto s = beschrifteter_zustand(-100, 100, 0.5);  // n = 402
    ASSERT_EQ(s->matrix_groesse, 402);
    EXPECT_EQ(nullklasse(*s), 201 / 2);  // the values reach 0 only beyond the matrix
}

TEST(DichteStufe, SpansTheInnerCountsOverTheLevels)
{
    auto s = beschrifteter_zustand(-1, 1, 1);  // n = 4, inner cells [2..4, 2..4]
    s->anzahl_graustufen = 8;
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe.value(), 0.0L);  // all counts 0

    s->dichte_matrix(2, 2) = 3;
    s->dichte_matrix(4, 3) = 19;
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe.value(), 19.0L / 8);  // smallest 0 (an empty cell)

    test::alle_zellen(*s, 5);
    s->dichte_matrix(3, 4) = 12;
    s->anzahl_graustufen = 3;
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe, Real::from(7.0L / 3));  // rounded to Real when stored

    // The label row and column and cells outside the n × n block are not counts.
    s->dichte_matrix(5, 5) = 1000;
    s->dichte_matrix(1, 1) = -1000;
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe, Real::from(7.0L / 3));
}

TEST(DichteStufe, StartsTheSmallestFromTheValuesPerChannel)
{
    auto s = beschrifteter_zustand(0, 0, 1);  // n = 2, one inner cell
    s->anzahl_graustufen = 4;
    s->dichte_matrix(2, 2) = 40;
    s->anzahl_datenpunkte_pro_kanal = 1000;
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe.value(), 0.0L);
    s->anzahl_datenpunkte_pro_kanal = 20;  // fewer than the count: an inconsistent state
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe.value(), 5.0L);
}

TEST(DichteStufe, ZeroLevelsDivideByZero)
{
    auto s = beschrifteter_zustand(-1, 1, 1);
    s->dichte_matrix(2, 2) = 3;
    s->anzahl_graustufen = 0;
    try {
        dichte_stufe_berechnen(*s);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Gleitkommadivision durch Null");
    }
}

// The level as the drawing defines it: the lowest l in 1..N with l × dichte_stufe ≥ v.
Integer stufe_woertlich(Single v, Real stufe, Integer anzahl)
{
    for (Integer l = 1; l <= anzahl; ++l)
        if (static_cast<Extended>(l) * stufe.value() >= static_cast<Extended>(v))
            return l;
    return 0;
}

TEST(GraustufeFinden, MatchesTheLevelByLevelRule)
{
    std::mt19937_64 zufall(20240611);
    std::uniform_int_distribution<Integer> anzahl_verteilung(1, 300);
    std::uniform_int_distribution<Integer> zaehler(0, 40000);
    long faelle = 0;
    for (int runde = 0; runde < 3000; ++runde) {
        const Integer anzahl = anzahl_verteilung(zufall);
        const Integer kleinster = zaehler(zufall) % 50;
        const Integer groesster = kleinster + zaehler(zufall);
        // The step as the scale computes it, rounded to Real.
        const Real stufe = Real::from(static_cast<Extended>(groesster - kleinster) / anzahl);
        // Counts around every level boundary and the extremes.
        std::vector<Single> werte = {0.0f, 1.0f, static_cast<Single>(kleinster), static_cast<Single>(groesster),
                                     static_cast<Single>(groesster + 1)};
        for (Integer l = 1; l <= anzahl; l += 1 + anzahl / 40) {
            const auto grenze = static_cast<Single>(static_cast<Extended>(l) * stufe.value());
            werte.insert(werte.end(), {grenze, std::nextafter(grenze, 0.0f), std::nextafter(grenze, 1e30f),
                                       std::floor(grenze), std::ceil(grenze)});
        }
        for (const Single v : werte) {
            ASSERT_EQ(graustufe_finden(v, stufe, anzahl), stufe_woertlich(v, stufe, anzahl))
                << "v = " << v << ", step = " << static_cast<double>(stufe.value()) << ", N = " << anzahl;
            ++faelle;
        }
    }
    EXPECT_GT(faelle, 100000);
}

TEST(GraustufeFinden, EdgeCasesOfTheStep)
{
    const struct {
        Single v;
        Extended stufe;
        Integer anzahl;
    } faelle[] = {
        {5, 0, 8},          // all counts equal: no level reaches a positive count
        {-1, 0, 8},         // but a negative one is reached at once
        {3, 1.5, 2},        // exactly on the last boundary
        {3.0000002f, 1.5, 2},
        {1e30f, 1e-30, 1000000},  // quotient far beyond N
        {1, 1e-30, 2147483647},   // quotient beyond the Integer range
        {7, -1, 4},               // a negative step (smallest above largest)
        {-7, -1, 4},
        {0.1f, 0.1, 1},           // the Single 0.1 lies above the Real 0.1
    };
    for (const auto& f : faelle) {
        const Real stufe = Real::from(f.stufe);
        const Integer woertlich = f.anzahl <= 1000000 ? stufe_woertlich(f.v, stufe, f.anzahl) : -1;
        const Integer schnell = graustufe_finden(f.v, stufe, f.anzahl);
        if (woertlich >= 0) {
            EXPECT_EQ(schnell, woertlich) << "v = " << f.v << ", step = " << static_cast<double>(f.stufe);
        }
    }
    EXPECT_EQ(graustufe_finden(1, Real::from(1e-30L), 2147483647), 0);
    EXPECT_EQ(graustufe_finden(std::nanf(""), Real::from(1.0L), 8), 0);
}

TEST(GraustufeFarbe, EightLevelsRunFrom224ToBlack)
{
    auto s = beschrifteter_zustand(-1, 1, 1);
    std::vector<Integer> grau;
    for (Integer l = 1; l <= 8; ++l)
        grau.push_back(static_cast<Integer>(graustufe_farbe(*s, l, 8) & 0xFF));
    EXPECT_EQ(grau, (std::vector<Integer>{224, 192, 160, 128, 96, 64, 32, 0}));
    EXPECT_EQ(graustufe_farbe(*s, 1, 2), 0x808080u);
    EXPECT_EQ(graustufe_farbe(*s, 2, 2), 0x000000u);
    EXPECT_EQ(graustufe_farbe(*s, 1, 256), 0xFFFFFFu);  // level 1 of 256 is white
    EXPECT_EQ(graustufe_farbe(*s, 255, 256), 0x010101u);
}

TEST(GraustufeFarbe, LevelsBelowTheGreyTableGetTheColourRamp)
{
    auto s = beschrifteter_zustand(-1, 1, 1);
    // 1000 levels: 256 × l < 1000 for l = 1..3; level 4 is the first grey.
    EXPECT_EQ(graustufe_farbe(*s, 4, 1000), s->graustufen[1]);
    EXPECT_EQ(graustufe_farbe(*s, 1000, 1000), 0x000000u);
    const Colour blau = 0xFF0000, gruen = 0x00FF00, gelb = 0x00FFFF;
    EXPECT_EQ(graustufe_farbe(*s, 1, 1000), blau);
    // 261633 levels: 1022 below the table, the 511th green, the last next to yellow.
    EXPECT_EQ(graustufe_farbe(*s, 511, 261633), gruen);
    EXPECT_EQ(graustufe_farbe(*s, 1022, 261633), gelb);
    EXPECT_EQ(graustufe_farbe(*s, 1023, 261633), s->graustufen[1]);
    // Every level of a huge N gets a colour without reading outside the table, and the
    // ramp runs monotonically from blue towards yellow.
    const Integer riesig = 2147483647;
    Colour vorige = farbrampe(1, riesig);
    for (Integer l : {2, 1000, 100000, 8388607, 8388608, 8388609, 1000000000, riesig}) {
        const Colour c = graustufe_farbe(*s, l, riesig);
        if (static_cast<long long>(l) * 256 < riesig) {
            const auto rot = c & 0xFF, gr = (c >> 8) & 0xFF, bl = (c >> 16) & 0xFF;
            EXPECT_TRUE((rot == 0 && gr + bl == 255) || (bl == 0 && gr == 255)) << std::hex << c;
            EXPECT_GE((c & 0xFF) + ((c >> 8) & 0xFF), (vorige & 0xFF) + ((vorige >> 8) & 0xFF));
            vorige = c;
        }
    }
    EXPECT_EQ(graustufe_farbe(*s, riesig, riesig), 0x000000u);
}

TEST(ZellenFarbe, EmptyCellsStayWhiteAndCountsBeyondTheLastLevelAreDarkest)
{
    auto s = beschrifteter_zustand(-1, 1, 1);
    s->anzahl_graustufen = 3;
    s->dichte_stufe = Real::from(3.0L);  // counts 1..10, no empty cell: (10 − 1) / 3
    EXPECT_FALSE(zellen_farbe(*s, 0.0f).has_value());
    EXPECT_EQ(zellen_farbe(*s, 1.0f), s->graustufen[85]);
    EXPECT_EQ(zellen_farbe(*s, 9.0f), s->graustufen[256]);
    EXPECT_EQ(zellen_farbe(*s, 10.0f), s->graustufen[256]);  // reaches no level: the darkest
    s->dichte_stufe = Real{};                                  // all counts equal
    EXPECT_EQ(zellen_farbe(*s, 4.0f), s->graustufen[256]);
    s->anzahl_graustufen = 0;
    EXPECT_FALSE(zellen_farbe(*s, 4.0f).has_value());
}

class FakeMessages : public Messages {
public:
    Answer message(MessageKind kind, const std::string& text, Buttons = Buttons::ok) override
    {
        gezeigt.push_back({kind, text});
        if (waehrend_der_meldung)
            waehrend_der_meldung();
        return Answer::ok;
    }
    struct Meldung {
        MessageKind kind;
        std::string text;
    };
    std::vector<Meldung> gezeigt;
    std::function<void()> waehrend_der_meldung;
};

TEST(AnzahlGraustufenWaehlen, AcceptsWholeNumbersAboveZero)
{
    auto s = beschrifteter_zustand(-1, 1, 1);
    GreyLevelChoice wahl;
    FakeMessages meldungen;
    const struct {
        const char* text;
        Integer anzahl;
    } faelle[] = {{"16", 16}, {"1", 1}, {" 7", 7}, {"+3", 3}, {"$10", 16}, {"300", 300}, {"2147483647", 2147483647}};
    for (const auto& f : faelle) {
        EXPECT_TRUE(anzahl_graustufen_waehlen(*s, wahl, f.text, meldungen)) << f.text;
        EXPECT_EQ(s->anzahl_graustufen, f.anzahl) << f.text;
        EXPECT_EQ(wahl.letzte_gueltige, f.anzahl);
    }
    EXPECT_TRUE(meldungen.gezeigt.empty());
}

TEST(AnzahlGraustufenWaehlen, EmptyTextDoesNothing)
{
    auto s = beschrifteter_zustand(-1, 1, 1);
    s->anzahl_graustufen = 8;
    GreyLevelChoice wahl;
    FakeMessages meldungen;
    EXPECT_FALSE(anzahl_graustufen_waehlen(*s, wahl, "", meldungen));
    EXPECT_EQ(s->anzahl_graustufen, 8);
    EXPECT_TRUE(meldungen.gezeigt.empty());
}

TEST(AnzahlGraustufenWaehlen, RefusesOtherTextsOnceWithTheWarning)
{
    for (const char* text : {"abc", "8 ", "1,5", "-", "0", "-5", "$FFFFFFFF", "99999999999"}) {
        auto s = beschrifteter_zustand(-1, 1, 1);
        s->anzahl_graustufen = 8;
        GreyLevelChoice wahl;
        FakeMessages meldungen;
        EXPECT_FALSE(anzahl_graustufen_waehlen(*s, wahl, text, meldungen)) << text;
        EXPECT_EQ(s->anzahl_graustufen, 8) << text;
        ASSERT_EQ(meldungen.gezeigt.size(), 1u) << text;
        EXPECT_EQ(meldungen.gezeigt[0].kind, MessageKind::warnung);
        EXPECT_EQ(meldungen.gezeigt[0].text, "Eingegebener Wert ist kein positiver Integer");
        // Every drawing while the text stands uses the last accepted number, quietly.
        EXPECT_EQ(anzahl_graustufen_lesen(wahl, text, meldungen), 8) << text;
        EXPECT_EQ(anzahl_graustufen_lesen(wahl, text, meldungen), 8) << text;
        EXPECT_EQ(meldungen.gezeigt.size(), 1u) << text;
    }
}

TEST(AnzahlGraustufenWaehlen, TypingSixteenRedrawsWithOneThenSixteen)
{
    auto s = beschrifteter_zustand(-1, 1, 1);
    GreyLevelChoice wahl;
    FakeMessages meldungen;
    std::vector<Integer> zeichnungen;
    for (const char* text : {"1", "16"})
        if (anzahl_graustufen_waehlen(*s, wahl, text, meldungen))
            zeichnungen.push_back(anzahl_graustufen_lesen(wahl, text, meldungen));
    EXPECT_EQ(zeichnungen, (std::vector<Integer>{1, 16}));
}

TEST(AnzahlGraustufenLesen, ARepaintDuringTheWarningDoesNotWarnAgain)
{
    GreyLevelChoice wahl;
    wahl.letzte_gueltige = 32;
    FakeMessages meldungen;
    Integer beim_neuzeichnen = 0;
    meldungen.waehrend_der_meldung = [&] { beim_neuzeichnen = anzahl_graustufen_lesen(wahl, "x", meldungen); };
    EXPECT_EQ(anzahl_graustufen_lesen(wahl, "x", meldungen), 32);
    EXPECT_EQ(beim_neuzeichnen, 32);
    EXPECT_EQ(meldungen.gezeigt.size(), 1u);
}

TEST(AnzahlGraustufenLesen, ANewBadTextIsRefusedAgainAndAGoodOneForgetsTheRefusal)
{
    GreyLevelChoice wahl;
    FakeMessages meldungen;
    EXPECT_EQ(anzahl_graustufen_lesen(wahl, "", meldungen), 8);  // empty: refused as well
    EXPECT_EQ(anzahl_graustufen_lesen(wahl, "", meldungen), 8);
    EXPECT_EQ(anzahl_graustufen_lesen(wahl, "0", meldungen), 8);
    EXPECT_EQ(meldungen.gezeigt.size(), 2u);
    EXPECT_EQ(anzahl_graustufen_lesen(wahl, "4", meldungen), 4);
    EXPECT_EQ(anzahl_graustufen_lesen(wahl, "0", meldungen), 4);
    EXPECT_EQ(meldungen.gezeigt.size(), 3u);
}

}  // namespace
}  // namespace vordalix
