// SPDX-License-Identifier: MIT
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "evaluation/density_matrix.h"
#include "state/app_error.h"
#include "vector_builds.h"

namespace vordalix {
namespace {

// Gives a state whose class range and matrix size are set but whose label row and column are not
// yet written, so a test calls dichte_matrix_beschriften before it counts. The size is one more
// than the number of classes: -10 to 10 by 5 holds five classes and gives 6.
std::unique_ptr<EvaluationState> classes_of(Extended min, Extended max, Extended width)
{
    auto s = make_evaluation_state();
    s->dichte_min = Real::from(min);
    s->dichte_max = Real::from(max);
    s->dichte_schrittweite = Real::from(width);
    s->matrix_groesse = compute_matrix_size(s->dichte_min, s->dichte_max, s->dichte_schrittweite);
    return s;
}

// Stores the pairs from element 1 on, as the evaluation numbers them from 1. Elements behind the
// last new pair keep what they held; only the count set here keeps them out of the next counting.
void set_pairs(EvaluationState& s, const std::vector<ForcePair>& pairs)
{
    s.anzahl_messpunkte_pro_kanal = static_cast<Integer>(pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k)
        s.kraftpaare[static_cast<Integer>(k + 1)] = pairs[k];
}

// The counting rule cell by cell, pair by pair: the reference for every faster way.
std::vector<Single> count_literally(const EvaluationState& s)
{
    const Integer n = s.matrix_groesse;
    // Half the width is rounded to the Real format before use, while the bounds v - h and v + h
    // are formed in Extended. An unrounded half would move the bounds by a few last bits, and
    // components lying right on a bound could change class.
    const Extended h = Real::from(s.dichte_schrittweite.value() * 0.5L).value();
    std::vector<Single> counting;
    for (Integer i = 2; i <= n; ++i) {
        for (Integer j = 2; j <= n; ++j) {
            const Extended vi = s.dichte_matrix(i, 1);
            const Extended vj = s.dichte_matrix(1, j);
            Integer c = 0;
            for (Integer k = 1; k <= s.anzahl_messpunkte_pro_kanal; ++k) {
                const Extended p = s.kraftpaare[k].first;
                const Extended q = s.kraftpaare[k].second;
                // Each class is open below and closed above: with width 5 the class 0 takes 2.5
                // but not -2.5. A NaN fails these comparisons and is counted nowhere. Where
                // classes overlap, one pair counts in several cells.
                if (vi - h < p && vi + h >= p && vj - h < q && vj + h >= q)
                    ++c;
            }
            counting.push_back(static_cast<Single>(c));
        }
    }
    return counting;
}

// The pairs that the rule above counts in no cell.
Integer uncounted_literally(const EvaluationState& s)
{
    const Integer n = s.matrix_groesse;
    const Extended h = Real::from(s.dichte_schrittweite.value() * 0.5L).value();
    // The same half-open rule as in count_literally, for one axis; both must change together or
    // the two references contradict each other.
    const auto taken = [&](Extended v, Extended x) { return v - h < x && v + h >= x; };
    Integer uncounted = 0;
    for (Integer k = 1; k <= s.anzahl_messpunkte_pro_kanal; ++k) {
        bool first = false;
        bool second = false;
        // The axes can be searched separately because a cell takes a pair exactly when its row
        // takes the first component and its column the second. One hit on each axis therefore
        // means that some cell counts the pair.
        for (Integer i = 2; i <= n; ++i) {
            first = first || taken(s.dichte_matrix(i, 1), s.kraftpaare[k].first);
            second = second || taken(s.dichte_matrix(1, i), s.kraftpaare[k].second);
        }
        // Adds 1 at most, so a pair with both components outside is one uncounted pair, not two.
        uncounted += !(first && second);
    }
    return uncounted;
}

// The cells without the label row and column, row by row in the order of count_literally, so that
// the two vectors can be compared directly.
std::vector<Single> cells(const EvaluationState& s)
{
    std::vector<Single> z;
    for (Integer i = 2; i <= s.matrix_groesse; ++i)
        for (Integer j = 2; j <= s.matrix_groesse; ++j)
            z.push_back(s.dichte_matrix(i, j));
    return z;
}

// Random components over the range and a class beyond it, plus every Single right at,
// just below and just above each class bound and each class value, and the Singles no
// class takes: NaN, the infinities, the largest and the smallest.
std::vector<Single> components(const EvaluationState& s, std::mt19937& random, int random_values)
{
    const Integer n = s.matrix_groesse;
    const Extended h = Real::from(s.dichte_schrittweite.value() * 0.5L).value();
    std::vector<Single> values = {0.0f,
                                  -0.0f,
                                  std::numeric_limits<Single>::quiet_NaN(),
                                  -std::numeric_limits<Single>::quiet_NaN(),
                                  std::numeric_limits<Single>::infinity(),
                                  -std::numeric_limits<Single>::infinity(),
                                  std::numeric_limits<Single>::max(),
                                  -std::numeric_limits<Single>::max(),
                                  std::numeric_limits<Single>::denorm_min(),
                                  -std::numeric_limits<Single>::denorm_min()};
    for (Integer i = 2; i <= n; ++i) {
        const Extended v = s.dichte_matrix(i, 1);
        // The cast to Single may round a bound to either side of its Extended value. Taking both
        // neighbours as well makes sure that values inside and outside the class occur.
        for (const Extended x : {v - h, v + h, v}) {
            const auto f = static_cast<Single>(x);
            values.push_back(f);
            values.push_back(std::nextafter(f, -1e30f));
            values.push_back(std::nextafter(f, 1e30f));
        }
    }
    const double low = static_cast<double>(s.dichte_min.value() - 2 * h);
    const double high = static_cast<double>(s.dichte_max.value() + 2 * h);
    std::uniform_real_distribution<double> uniform(low, high);
    for (int k = 0; k < random_values; ++k)
        values.push_back(static_cast<Single>(uniform(random)));
    return values;
}

// Draws both components independently and with repetition, so special values meet ordinary ones as
// well as each other. The list of values must not be empty, since size() - 1 would wrap round. The
// braces fix the order of the two draws, which keeps the pairs the same for a given seed.
std::vector<ForcePair> pairs_of(const std::vector<Single>& values, std::mt19937& random, std::size_t count)
{
    std::uniform_int_distribution<std::size_t> index(0, values.size() - 1);
    std::vector<ForcePair> pairs(count);
    for (ForcePair& p : pairs)
        p = ForcePair{values[index(random)], values[index(random)]};
    return pairs;
}

// Row 1 runs against column 1: column 2 carries the largest class value and row 2 the smallest.
// Both matrices get the same labels, and the corner (1, 1) belongs to no class.
TEST(DensityMatrixLabels, ClassValuesInColumnOneRisingAndRowOneFalling)
{
    auto s = classes_of(-10, 10, 5);
    ASSERT_EQ(s->matrix_groesse, 6);
    dichte_matrix_beschriften(*s);
    const Single expected[] = {-10, -5, 0, 5, 10};
    for (Integer k = 0; k < 5; ++k) {
        for (const DensityMatrix* m : {&s->dichte_matrix, &s->dichte_matrix_normiert}) {
            EXPECT_EQ((*m)(k + 2, 1), expected[k]);
            EXPECT_EQ((*m)(1, k + 2), expected[4 - k]);
        }
    }
    EXPECT_EQ(s->dichte_matrix(1, 1), 0.0f);
    EXPECT_EQ(s->dichte_matrix_normiert(1, 1), 0.0f);
}

TEST(DensityMatrixLabels, ComeFromRepeatedAdditionOfTheRealWidth)
{
    auto s = classes_of(-1.5L, 1.5L, 0.3L);
    // Ten classes, although 3 ÷ 0.3 + 1 suggests eleven: the stored width does not divide the
    // range exactly, so the last class no longer fits.
    ASSERT_EQ(s->matrix_groesse, 11);
    dichte_matrix_beschriften(*s);
    Real value = s->dichte_min;
    for (Integer i = 2; i <= 11; ++i) {
        EXPECT_EQ(s->dichte_matrix(i, 1), static_cast<Single>(value.value()));
        // The running sum is rounded to Real at each step and continues from the Real, not from
        // the Single written as label. Computing min + i × width, or adding to the label, could
        // differ in the last bits.
        value = Real::from(value.value() + s->dichte_schrittweite.value());
    }
    // With n < 2 nothing is written.
    auto t = classes_of(5, -5, 5);
    t->dichte_matrix(2, 1) = 42;
    dichte_matrix_beschriften(*t);
    EXPECT_EQ(t->dichte_matrix(2, 1), 42.0f);
}

// The outermost bounds behave differently: 12.5 still belongs to the class 10, whereas -12.5 is
// the open lower bound of the class -10 and is lost.
TEST(DensityMatrixCount, PairsOnClassBounds)
{
    auto s = classes_of(-10, 10, 5);
    dichte_matrix_beschriften(*s);
    // The columns j = 2..6 hold 10, 5, 0, −5, −10; the rows i = 2..6 −10 .. 10.
    set_pairs(*s, {{2.5f, -2.5f}, {-12.5f, 0}, {0, -12.5f}, {12.5f, 12.5f}, {7.5f, 7.5f}});
    dichte_matrix_berechnen(*s);
    EXPECT_EQ(s->dichte_matrix(4, 5), 1.0f);  // (2.5, −2.5): classes 0 and −5
    EXPECT_EQ(s->dichte_matrix(6, 2), 1.0f);  // (12.5, 12.5): classes 10 and 10
    EXPECT_EQ(s->dichte_matrix(5, 3), 1.0f);  // (7.5, 7.5): classes 5 and 5, not 10
    Single sum = 0;
    for (const Single z : cells(*s))
        sum += z;
    EXPECT_EQ(sum, 3.0f);  // −12.5 is counted nowhere
    EXPECT_EQ(cells(*s), count_literally(*s));
    EXPECT_EQ(s->uncounted_pairs, 2);
}

TEST(DensityMatrixCount, TellsThePairsInTheGapAroundZeroAndOutsideTheRange)
{
    // The range and width of the sample versuch1: the Single class values -0,1 and 0,1
    // leave a gap round 0, so a component of exactly 0 falls into no class.
    auto s = classes_of(-0.300000000000182L, 0.300000000000182L, 0.200000000000045L);
    dichte_matrix_beschriften(*s);
    set_pairs(*s,
              {{0.0f, 0.1f}, {0.1f, -0.0f}, {0.0f, 0.0f}, {0.1f, 0.1f}, {0.5f, 0.1f}, {0.1f, -0.1f}, {-0.3f, -0.45f}});
    dichte_matrix_berechnen(*s);
    // Three pairs have a zero component, 0.5 lies above the upper bound of about 0.4, and -0.45
    // lies below -0.4. Only (0.1, 0.1) and (0.1, -0.1) are counted.
    EXPECT_EQ(s->uncounted_pairs, 5);  // a pair with both components outside counts once
    EXPECT_EQ(s->uncounted_pairs, uncounted_literally(*s));
    // Counted again with fewer pairs, the number is the new count's.
    set_pairs(*s, {{0.1f, 0.1f}});
    dichte_matrix_berechnen(*s);
    EXPECT_EQ(s->uncounted_pairs, 0);
}

TEST(DensityMatrixCount, EqualsTheCellByCellRule)
{
    struct Case {
        const char* name;
        Extended min, max, width;
    };
    // Several cases break the tiling of the axis. With 0.35 the Single label lies slightly below
    // the half width, so both classes take 0 and the pair (0, 0) counts in four cells. Near 1e7
    // Singles are 1 apart, so steps of 0.25 repeat labels. A negative width puts the lower bound
    // above the upper one, so no pair is counted.
    const Case cases[] = {
        {"-10..10 by 5", -10, 10, 5},
        {"-1..1 by 0,1", -1, 1, 0.1L},
        {"-1,5..1,5 by 0,3 (width does not divide)", -1.5L, 1.5L, 0.3L},
        {"-2,1..2,1 by 0,7", -2.1L, 2.1L, 0.7L},
        {"-0,3..0,3 by 0,3", -0.3L, 0.3L, 0.3L},
        {"-0,7..0,7 by 0,7", -0.7L, 0.7L, 0.7L},
        {"-0,3..0,3 by 0,2 (asymmetric rounding)", -0.300000000000182L, 0.300000000000182L, 0.200000000000045L},
        {"0,1..3,1 by 0,1 (all positive)", 0.1L, 3.1L, 0.1L},
        {"-7..-0,7 by 0,7 (all negative)", -7, -0.7L, 0.7L},
        {"one class", 0.5L, 0.5L, 1},
        {"two classes overlapping round 0", -0.35L, 0.35L, 0.7L},
        {"two classes with a gap round 0", -0.05L, 0.05L, 0.1L},
        {"classes collapsed by Single rounding", 1e7L, 1e7L + 20, 0.25L},
        {"negative width", 10, -10, -5},
    };
    test::with_each_vector_build(count_build(), [&] {
        // Seeded inside the body, so every build of the counting gets the same pairs.
        std::mt19937 random(4711);
        for (const Case& f : cases) {
            SCOPED_TRACE(f.name);
            auto s = classes_of(f.min, f.max, f.width);
            ASSERT_GE(s->matrix_groesse, 2);
            dichte_matrix_beschriften(*s);
            // Reads the class values from column 1, so the labels must have been written before.
            const auto values = components(*s, random, 300);
            // Counts of 1 to 3001 pairs: every remainder of the sixteen pairs at a time.
            for (const std::size_t count : {std::size_t{1}, std::size_t{15}, std::size_t{17}, std::size_t{3001}}) {
                // The same state serves all four counts, so each counting must also replace the
                // cells and the uncounted number of the one before.
                set_pairs(*s, pairs_of(values, random, count));
                dichte_matrix_berechnen(*s);
                EXPECT_EQ(cells(*s), count_literally(*s)) << count << " pairs";
                EXPECT_EQ(s->uncounted_pairs, uncounted_literally(*s)) << count << " pairs";
            }
        }
    });
}

// 199 ÷ 1 + 2 gives 201, the largest size that is not refused. The reference tests 200 × 200 cells
// for each pair, which is why 400 pairs have to do.
TEST(DensityMatrixCount, LargestMatrixEqualsTheCellByCellRule)
{
    test::with_each_vector_build(count_build(), [] {
        auto s = classes_of(-99.5L, 99.5L, 1);
        ASSERT_EQ(s->matrix_groesse, 201);
        dichte_matrix_beschriften(*s);
        std::mt19937 random(17);
        const auto values = components(*s, random, 200);
        set_pairs(*s, pairs_of(values, random, 400));
        dichte_matrix_berechnen(*s);
        EXPECT_EQ(cells(*s), count_literally(*s));
        EXPECT_EQ(s->uncounted_pairs, uncounted_literally(*s));
    });
}

TEST(DensityMatrixCount, LabelsThatDoNotRiseAreCountedCellByCell)
{
    // The counting reads the class values as they stand in row 1 and column 1.
    auto s = classes_of(-10, 10, 2.5L);
    std::mt19937 random(99);
    std::uniform_int_distribution<int> level(-5, 5);
    for (Integer k = 2; k <= s->matrix_groesse; ++k) {
        // Written in place of the usual labels: multiples of 2.5 from -12.5 to 12.5, unordered,
        // repeated and different on the two axes. A counting that worked the classes out from
        // range and width would fail here.
        s->dichte_matrix(k, 1) = static_cast<Single>(level(random)) * 2.5f;
        s->dichte_matrix(1, k) = static_cast<Single>(level(random)) * 2.5f;
    }
    const auto values = components(*s, random, 200);
    set_pairs(*s, pairs_of(values, random, 2000));
    dichte_matrix_berechnen(*s);
    EXPECT_EQ(cells(*s), count_literally(*s));
    EXPECT_EQ(s->uncounted_pairs, uncounted_literally(*s));
}

TEST(DensityMatrixCount, OverwritesOnlyTheUsedBlock)
{
    auto s = classes_of(-10, 10, 5);
    // The used block ends at index 6. The 99 at (4, 4) must be cleared even without pairs, while
    // those in row 7 lie outside and must stay.
    s->dichte_matrix(7, 7) = 99;
    s->dichte_matrix(4, 4) = 99;
    s->dichte_matrix(7, 2) = 99;
    dichte_matrix_beschriften(*s);
    set_pairs(*s, {});
    dichte_matrix_berechnen(*s);
    EXPECT_EQ(s->dichte_matrix(4, 4), 0.0f);
    EXPECT_EQ(s->dichte_matrix(7, 7), 99.0f);
    EXPECT_EQ(s->dichte_matrix(7, 2), 99.0f);
}

// Keeps start and step in one list so that their order can be checked too; -1 stands for a step.
class Log : public Progress {
public:
    void start(Integer max) override { events.push_back(max); }
    void step() override { events.push_back(-1); }
    std::vector<Integer> events;
};

TEST(DensityMatrixCount, ShowsProgressWithMaxNAndStepsPerFirstAxisClass)
{
    auto s = classes_of(-10, 10, 5);
    dichte_matrix_beschriften(*s);
    Log p;
    dichte_matrix_berechnen(*s, &p);
    EXPECT_EQ(p.events, (std::vector<Integer>{6, -1, -1, -1, -1, -1}));
}

TEST(DensityMatrix, RefusesMoreThan201WithoutWriting)
{
    // 200 ÷ 1 + 2 gives 202, one more than allowed.
    auto s = classes_of(-100, 100, 1);
    ASSERT_EQ(s->matrix_groesse, 202);
    s->dichte_matrix(201, 1) = 7;
    s->dichte_matrix(201, 201) = 7;
    s->dichte_matrix_normiert(201, 201) = 7;
    const auto expect_message = [&](void (*operation)(EvaluationState&)) {
        try {
            operation(*s);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), message_text::too_many_classes());
        }
    };
    expect_message(dichte_matrix_beschriften);
    // The counting has a second parameter with a default, which a function pointer cannot leave
    // out, hence the lambda.
    expect_message([](EvaluationState& t) { dichte_matrix_berechnen(t); });
    expect_message(dichte_matrix_normieren);
    EXPECT_EQ(s->dichte_matrix(201, 1), 7.0f);
    EXPECT_EQ(s->dichte_matrix(201, 201), 7.0f);
    EXPECT_EQ(s->dichte_matrix_normiert(201, 201), 7.0f);
}

TEST(DensityMatrixNormalise, CutsThePercentageToTwoDecimals)
{
    struct Case {
        const char* name;
        Integer N;
        Single count;
        Single expected;
    };
    const Case cases[] = {
        {"7 of 1000", 1000, 7, 0.7f},
        {"21 of 1000 falls just below 2,10", 1000, 21, 2.09f},
        {"1 of 3", 3, 1, 33.33f},
        {"2 of 3 cut, not rounded", 3, 2, 66.66f},
        {"all", 32768, 32768, 100.0f},
        {"none", 5, 0, 0.0f},
        // Beyond the small counts, above the pairs, no whole number: each on its own.
        {"300 of 1000", 1000, 300, 30.0f},
        {"5 of 3", 3, 5, 166.66f},
        {"2.5 of 10", 10, 2.5f, 25.0f},
        {"255.5 of 1000", 1000, 255.5f, 25.55f},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        auto s = classes_of(-5, 5, 10);
        ASSERT_EQ(s->matrix_groesse, 3);
        s->anzahl_messpunkte_pro_kanal = f.N;
        // Set by hand, since counting could not yield cells such as 2.5 or 5 of 3. Normalising
        // needs only the cells and the number of pairs.
        s->dichte_matrix(2, 2) = f.count;
        s->dichte_matrix_normiert(1, 2) = -3;  // labels are not touched
        dichte_matrix_normieren(*s);
        EXPECT_EQ(s->dichte_matrix_normiert(2, 2), f.expected);
        EXPECT_EQ(s->dichte_matrix_normiert(3, 3), 0.0f);
        EXPECT_EQ(s->dichte_matrix_normiert(1, 2), -3.0f);
    }
}

TEST(DensityMatrixNormalise, AllPairsInOneCellGive100)
{
    auto s = classes_of(-10, 10, 5);
    dichte_matrix_beschriften(*s);
    // 5 stands in row 5 of the rising column and -5 in column 5 of the falling row, so all pairs
    // meet in cell (5, 5).
    set_pairs(*s, std::vector<ForcePair>(1000, ForcePair{5, -5}));
    dichte_matrix_berechnen(*s);
    dichte_matrix_normieren(*s);
    for (Integer i = 2; i <= 6; ++i)
        for (Integer j = 2; j <= 6; ++j)
            EXPECT_EQ(s->dichte_matrix_normiert(i, j), (i == 5 && j == 5) ? 100.0f : 0.0f) << i << "," << j;
}

// Empty cells over zero pairs make 0 ÷ 0, which is reported as an invalid operation and not as a
// division by zero.
TEST(DensityMatrixNormalise, NoPairsRaisesTheInvalidOperation)
{
    auto s = classes_of(-10, 10, 5);
    s->anzahl_messpunkte_pro_kanal = 0;
    try {
        dichte_matrix_normieren(*s);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Fehler bei Gleitkomma-Operation");
    }
}

}  // namespace
}  // namespace vordalix
