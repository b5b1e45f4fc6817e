// SPDX-License-Identifier: MIT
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

using test::labelled_state;

TEST(AutomaticInterval, FollowsTheMatrixSize)
{
    const struct {
        Integer n, interval;
    } cases[] = {{2, 1},   {20, 1},  {21, 2},  {40, 2},  {41, 3},  {60, 3},   {61, 4},   {100, 5}, {101, 6},
                 {120, 6}, {121, 7}, {160, 8}, {161, 9}, {180, 9}, {181, 10}, {201, 10}, {250, 10}};
    for (const auto& f : cases)
        EXPECT_EQ(automatic_interval(f.n), f.interval) << "n = " << f.n;
}

TEST(AutomaticScaling, OnlyTheExactTextAutomatischRecomputes)
{
    auto s = labelled_state(-100, 100, 10);  // n = 22
    ASSERT_EQ(s->matrix_groesse, 22);
    s->beschriftungs_intervall = 7;
    for (const char* text : {"automatisch", "Automatisch ", "jedes 3.", ""}) {
        automatisch_skalierung_berechnen(*s, text);
        EXPECT_EQ(s->beschriftungs_intervall, 7) << text;
    }
    automatisch_skalierung_berechnen(*s, "Automatisch");
    EXPECT_EQ(s->beschriftungs_intervall, 2);
}

TEST(AutomaticScaling, AnIntervalNeverSetIsTakenFromTheRule)
{
    // The list held another text before the first drawing: without this the labels
    // would never advance and the first labelled class would divide by zero.
    auto s = labelled_state(-100, 100, 10);
    s->beschriftungs_intervall = 0;
    automatisch_skalierung_berechnen(*s, "irgendwas");
    EXPECT_EQ(s->beschriftungs_intervall, 2);
}

TEST(ChooseLabelInterval, ItemsSetTheirNumberOtherTextsKeepTheInterval)
{
    auto s = labelled_state(-100, 100, 10);
    const struct {
        const char* text;
        Integer expected;  // starting from 4
    } cases[] = {
        {"jedes 1.", 1},  {"jedes 5.", 5},    {"jedes 10.", 10}, {"Automatisch", 2}, {"jedes 11.", 4},
        {"jedes 0.", 4},  {"jedes 3", 4},     {"Jedes 3.", 4},   {"jedes 03.", 4},   {"jedes  3.", 4},
        {"jedes 3. ", 4}, {"AUTOMATISCH", 4}, {"", 4},           {"jedes .", 4},
    };
    for (const auto& f : cases) {
        s->beschriftungs_intervall = 4;
        choose_label_interval(*s, f.text);
        EXPECT_EQ(s->beschriftungs_intervall, f.expected) << '"' << f.text << '"';
    }
}

TEST(ChooseLabelInterval, AutomatischAfterAnItemRecomputesAtOnce)
{
    auto s = labelled_state(-50, 50, 1);  // n = 102
    choose_label_interval(*s, "jedes 4.");
    EXPECT_EQ(s->beschriftungs_intervall, 4);
    choose_label_interval(*s, "Automatisch");
    EXPECT_EQ(s->beschriftungs_intervall, 6);
}

TEST(ScalingMiddle, LinesTheLabelsUpOnTheZeroClass)
{
    const struct {
        Extended min, max, step;
        Integer interval;
        Integer n, zero_class, middle;
    } cases[] = {
        {-100, 100, 10, 2, 22, 12, 2},   // automatic interval: −100, −80, ..., 0, ..., 100
        {-100, 100, 10, 3, 22, 12, 3},   // −90, −60, −30, 0, ...
        {-100, 100, 10, 10, 22, 12, 2},  // classes 2, 12, 22
        {-50, 50, 10, 6, 12, 7, 2},      // z − 2 < 6: labels at 2 and 8, the zero class unlabelled
        {-50, 50, 10, 5, 12, 7, 2},      // z − 2 = I: one interval below the zero class
        {-5, 5, 2, 1, 7, 3, 2},          // no zero class: z = n div 2
        {-5, 5, 2, 2, 7, 3, 2},         {-5, 5, 10, 1, 3, 1, 2},  // classes −5 and 5: z = 1
        {0, 0, 1, 1, 2, 2, 2},                                    // a single class, value 0
    };
    for (const auto& f : cases) {
        auto s = labelled_state(f.min, f.max, f.step);
        ASSERT_EQ(s->matrix_groesse, f.n);
        EXPECT_EQ(zero_class(*s), f.zero_class) << f.min << ".." << f.max << " by " << f.step;
        s->beschriftungs_intervall = f.interval;
        skalierung_mitte_berechnen(*s);
        EXPECT_EQ(s->skalierung_mitte, f.middle)
            << f.min << ".." << f.max << " by " << f.step << ", I = " << f.interval;
    }
}

TEST(ScalingMiddle, TheZeroClassMustBeExactlyZero)
{
    auto s = labelled_state(-100, 100, 10);
    s->dichte_matrix(12, 1) = 1e-30f;
    EXPECT_EQ(zero_class(*s), 11);   // n div 2
    s->dichte_matrix(5, 1) = -0.0f;  // negative zero compares equal to 0
    EXPECT_EQ(zero_class(*s), 5);
}

TEST(ScalingMiddle, AMatrixSizeAbove201ReadsOnlyTheMatrix)
{
    auto s = labelled_state(-100, 100, 0.5);  // n = 402
    ASSERT_EQ(s->matrix_groesse, 402);
    EXPECT_EQ(zero_class(*s), 201 / 2);  // the values reach 0 only beyond the matrix
}

TEST(DensityLevel, SpansTheInnerCountsOverTheLevels)
{
    auto s = labelled_state(-1, 1, 1);  // n = 4, inner cells [2..4, 2..4]
    s->anzahl_graustufen = 8;
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe.value(), 0.0L);  // all counts 0

    s->dichte_matrix(2, 2) = 3;
    s->dichte_matrix(4, 3) = 19;
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe.value(), 19.0L / 8);  // smallest 0 (an empty cell)

    test::all_cells(*s, 5);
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

TEST(DensityLevel, StartsTheSmallestFromTheValuesPerChannel)
{
    auto s = labelled_state(0, 0, 1);  // n = 2, one inner cell
    s->anzahl_graustufen = 4;
    s->dichte_matrix(2, 2) = 40;
    s->anzahl_datenpunkte_pro_kanal = 1000;
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe.value(), 0.0L);
    s->anzahl_datenpunkte_pro_kanal = 20;  // fewer than the count: an inconsistent state
    dichte_stufe_berechnen(*s);
    EXPECT_EQ(s->dichte_stufe.value(), 5.0L);
}

TEST(DensityLevel, ZeroLevelsDivideByZero)
{
    auto s = labelled_state(-1, 1, 1);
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
Integer level_literally(Single v, Real level, Integer count)
{
    for (Integer l = 1; l <= count; ++l)
        if (static_cast<Extended>(l) * level.value() >= static_cast<Extended>(v))
            return l;
    return 0;
}

TEST(FindGreyLevel, MatchesTheLevelByLevelRule)
{
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<Integer> count_distribution(1, 300);
    std::uniform_int_distribution<Integer> counter(0, 40000);
    long cases = 0;
    for (int attempt = 0; attempt < 3000; ++attempt) {
        const Integer count = count_distribution(random);
        const Integer smallest = counter(random) % 50;
        const Integer largest = smallest + counter(random);
        // The step as the scale computes it, rounded to Real.
        const Real level = Real::from(static_cast<Extended>(largest - smallest) / count);
        // Counts around every level boundary and the extremes.
        std::vector<Single> values = {0.0f, 1.0f, static_cast<Single>(smallest), static_cast<Single>(largest),
                                      static_cast<Single>(largest + 1)};
        for (Integer l = 1; l <= count; l += 1 + count / 40) {
            const auto limit = static_cast<Single>(static_cast<Extended>(l) * level.value());
            values.insert(values.end(), {limit, std::nextafter(limit, 0.0f), std::nextafter(limit, 1e30f),
                                         std::floor(limit), std::ceil(limit)});
        }
        for (const Single v : values) {
            ASSERT_EQ(find_grey_level(v, level, count), level_literally(v, level, count))
                << "v = " << v << ", step = " << static_cast<double>(level.value()) << ", N = " << count;
            ++cases;
        }
    }
    EXPECT_GT(cases, 100000);
}

TEST(FindGreyLevel, EdgeCasesOfTheStep)
{
    const struct {
        Single v;
        Extended level;
        Integer count;
    } cases[] = {
        {5, 0, 8},    // all counts equal: no level reaches a positive count
        {-1, 0, 8},   // but a negative one is reached at once
        {3, 1.5, 2},  // exactly on the last boundary
        {3.0000002f, 1.5, 2},
        {1e30f, 1e-30, 1000000},  // quotient far beyond N
        {1, 1e-30, 2147483647},   // quotient beyond the Integer range
        {7, -1, 4},               // a negative step (smallest above largest)
        {-7, -1, 4},
        {0.1f, 0.1, 1},  // the Single 0.1 lies above the Real 0.1
    };
    for (const auto& f : cases) {
        const Real level = Real::from(f.level);
        const Integer literal = f.count <= 1000000 ? level_literally(f.v, level, f.count) : -1;
        const Integer fast = find_grey_level(f.v, level, f.count);
        if (literal >= 0) {
            EXPECT_EQ(fast, literal) << "v = " << f.v << ", step = " << static_cast<double>(f.level);
        }
    }
    EXPECT_EQ(find_grey_level(1, Real::from(1e-30L), 2147483647), 0);
    EXPECT_EQ(find_grey_level(std::nanf(""), Real::from(1.0L), 8), 0);
}

TEST(GreyLevelColour, EightLevelsRunFrom224ToBlack)
{
    auto s = labelled_state(-1, 1, 1);
    std::vector<Integer> greys;
    for (Integer l = 1; l <= 8; ++l)
        greys.push_back(static_cast<Integer>(grey_level_colour(*s, l, 8) & 0xFF));
    EXPECT_EQ(greys, (std::vector<Integer>{224, 192, 160, 128, 96, 64, 32, 0}));
    EXPECT_EQ(grey_level_colour(*s, 1, 2), 0x808080u);
    EXPECT_EQ(grey_level_colour(*s, 2, 2), 0x000000u);
    EXPECT_EQ(grey_level_colour(*s, 1, 256), 0xFFFFFFu);  // level 1 of 256 is white
    EXPECT_EQ(grey_level_colour(*s, 255, 256), 0x010101u);
}

TEST(GreyLevelColour, LevelsBelowTheGreyTableGetTheColourRamp)
{
    auto s = labelled_state(-1, 1, 1);
    const Colour blue = 0xFF0000, green = 0x00FF00, yellow = 0x00FFFF;
    const Colour first_grey = s->graustufen[1];
    struct Case {
        Integer level, count;
        Colour colour;
    };
    const Case cases[] = {
        // 1000 levels: 256 × l < 1000 for l = 1..3; level 4 is the first grey.
        {4, 1000, first_grey},
        {1000, 1000, 0x000000u},
        {1, 1000, blue},
        // 261633 levels: 1022 below the table, the 511th green, the last next to yellow.
        {511, 261633, green},
        {1022, 261633, yellow},
        {1023, 261633, first_grey},
        // A multiple of 256: 768 levels leave 2 below the table (256 × 3 = 768 is not
        // below), so the ramp's two positions are its ends, blue and green.
        {1, 768, blue},
        {2, 768, green},
        {3, 768, first_grey},
        // 1024 levels: 3 below the table, at the ramp positions 0, 170 and 340.
        {1, 1024, blue},
        {2, 1024, 0x55AA00u},
        {3, 1024, 0x00FF55u},
        {4, 1024, first_grey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grey_level_colour(*s, c.level, c.count), c.colour) << c.level << " of " << c.count;
    // Every level of a huge N gets a colour without reading outside the table, and the
    // ramp runs monotonically from blue towards yellow.
    const Integer huge = 2147483647;
    Colour previous = colour_ramp(1, huge);
    for (Integer l : {2, 1000, 100000, 8388607, 8388608, 8388609, 1000000000, huge}) {
        const Colour c = grey_level_colour(*s, l, huge);
        if (static_cast<long long>(l) * 256 < huge) {
            const auto red = c & 0xFF, gr = (c >> 8) & 0xFF, bl = (c >> 16) & 0xFF;
            EXPECT_TRUE((red == 0 && gr + bl == 255) || (bl == 0 && gr == 255)) << std::hex << c;
            EXPECT_GE((c & 0xFF) + ((c >> 8) & 0xFF), (previous & 0xFF) + ((previous >> 8) & 0xFF));
            previous = c;
        }
    }
    EXPECT_EQ(grey_level_colour(*s, huge, huge), 0x000000u);
}

TEST(CellColour, EmptyCellsStayWhiteAndCountsBeyondTheLastLevelAreDarkest)
{
    auto s = labelled_state(-1, 1, 1);
    s->anzahl_graustufen = 3;
    s->dichte_stufe = Real::from(3.0L);  // counts 1..10, no empty cell: (10 − 1) / 3
    EXPECT_FALSE(cell_colour(*s, 0.0f).has_value());
    EXPECT_EQ(cell_colour(*s, 1.0f), s->graustufen[85]);
    EXPECT_EQ(cell_colour(*s, 9.0f), s->graustufen[256]);
    EXPECT_EQ(cell_colour(*s, 10.0f), s->graustufen[256]);  // reaches no level: the darkest
    s->dichte_stufe = Real{};                               // all counts equal
    EXPECT_EQ(cell_colour(*s, 4.0f), s->graustufen[256]);
    s->anzahl_graustufen = 0;
    EXPECT_FALSE(cell_colour(*s, 4.0f).has_value());
}

class FakeMessages : public Messages {
public:
    Answer message(MessageKind kind, const std::string& text, Buttons = Buttons::ok) override
    {
        shown.push_back({kind, text});
        if (during_the_message)
            during_the_message();
        return Answer::ok;
    }
    struct Message_ {
        MessageKind kind;
        std::string text;
    };
    std::vector<Message_> shown;
    std::function<void()> during_the_message;
};

TEST(ChooseGreyLevelCount, AcceptsWholeNumbersAboveZero)
{
    auto s = labelled_state(-1, 1, 1);
    GreyLevelChoice choice;
    FakeMessages messages;
    const struct {
        const char* text;
        Integer count;
    } cases[] = {{"16", 16}, {"1", 1}, {" 7", 7}, {"+3", 3}, {"$10", 16}, {"300", 300}, {"2147483647", 2147483647}};
    for (const auto& f : cases) {
        EXPECT_TRUE(choose_grey_level_count(*s, choice, f.text, messages)) << f.text;
        EXPECT_EQ(s->anzahl_graustufen, f.count) << f.text;
        EXPECT_EQ(choice.last_valid, f.count);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ChooseGreyLevelCount, EmptyTextDoesNothing)
{
    auto s = labelled_state(-1, 1, 1);
    s->anzahl_graustufen = 8;
    GreyLevelChoice choice;
    FakeMessages messages;
    EXPECT_FALSE(choose_grey_level_count(*s, choice, "", messages));
    EXPECT_EQ(s->anzahl_graustufen, 8);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ChooseGreyLevelCount, RefusesOtherTextsOnceWithTheWarning)
{
    for (const char* text : {"abc", "8 ", "1,5", "-", "0", "-5", "$FFFFFFFF", "99999999999"}) {
        auto s = labelled_state(-1, 1, 1);
        s->anzahl_graustufen = 8;
        GreyLevelChoice choice;
        FakeMessages messages;
        EXPECT_FALSE(choose_grey_level_count(*s, choice, text, messages)) << text;
        EXPECT_EQ(s->anzahl_graustufen, 8) << text;
        ASSERT_EQ(messages.shown.size(), 1u) << text;
        EXPECT_EQ(messages.shown[0].kind, MessageKind::warning);
        EXPECT_EQ(messages.shown[0].text, "Eingegebener Wert ist kein positiver Integer");
        // Every drawing while the text stands uses the last accepted number, quietly.
        EXPECT_EQ(read_grey_level_count(choice, text, messages), 8) << text;
        EXPECT_EQ(read_grey_level_count(choice, text, messages), 8) << text;
        EXPECT_EQ(messages.shown.size(), 1u) << text;
    }
}

TEST(ChooseGreyLevelCount, TypingSixteenRedrawsWithOneThenSixteen)
{
    auto s = labelled_state(-1, 1, 1);
    GreyLevelChoice choice;
    FakeMessages messages;
    std::vector<Integer> drawings;
    for (const char* text : {"1", "16"})
        if (choose_grey_level_count(*s, choice, text, messages))
            drawings.push_back(read_grey_level_count(choice, text, messages));
    EXPECT_EQ(drawings, (std::vector<Integer>{1, 16}));
}

TEST(ReadGreyLevelCount, ARepaintDuringTheWarningDoesNotWarnAgain)
{
    GreyLevelChoice choice;
    choice.last_valid = 32;
    FakeMessages messages;
    Integer on_repaint = 0;
    messages.during_the_message = [&] { on_repaint = read_grey_level_count(choice, "x", messages); };
    EXPECT_EQ(read_grey_level_count(choice, "x", messages), 32);
    EXPECT_EQ(on_repaint, 32);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(ReadGreyLevelCount, ANewBadTextIsRefusedAgainAndAGoodOneForgetsTheRefusal)
{
    GreyLevelChoice choice;
    FakeMessages messages;
    EXPECT_EQ(read_grey_level_count(choice, "", messages), 8);  // empty: refused as well
    EXPECT_EQ(read_grey_level_count(choice, "", messages), 8);
    EXPECT_EQ(read_grey_level_count(choice, "0", messages), 8);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(read_grey_level_count(choice, "4", messages), 4);
    EXPECT_EQ(read_grey_level_count(choice, "0", messages), 4);
    EXPECT_EQ(messages.shown.size(), 3u);
}

}  // namespace
}  // namespace vordalix
