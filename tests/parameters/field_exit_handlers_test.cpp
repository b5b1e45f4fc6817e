// SPDX-License-Identifier: MIT
#include "parameters/field_exit_handlers.h"

#include <cmath>
#include <tuple>

#include "parameter_test_support.h"
#include "parameters/message_texts.h"
#include "state/app_error.h"

namespace vordalix::test {
namespace {

using FieldExitTest = ParameterTest;

// Rounds an expected number to Real in the same way as the stored parameters, so that the two can
// be compared with ==. Without it a decimal that Real cannot hold would fail: the stored 0.1 is
// 0.100000000000023 in fifteen digits, not 0.1L.
Real real(Extended x) { return Real::from(x); }

// Takes the plain path through the exit handlers: each field is filled with an acceptable text,
// and then the values, their flags, the matrix size and the overall readiness are read back from
// the state.
TEST_F(FieldExitTest, AcceptedValuesAreStoredRoundedToRealAndFlagged)
{
    fill_all_fields();
    EXPECT_TRUE(form.messages.empty());
    // The two gains are Integers and compare directly; the Real parameters below need real()
    // around the expected number.
    EXPECT_EQ(s->kx, 100);
    EXPECT_EQ(s->ky, 100);
    EXPECT_EQ(s->Tmess, real(0.5L));
    EXPECT_EQ(s->dichte_min, real(-500));
    EXPECT_EQ(s->dichte_max, real(500));
    EXPECT_EQ(s->dichte_schrittweite, real(10));
    EXPECT_EQ(s->zaehnezahl, 4);
    EXPECT_EQ(s->bohrungsdurchmesser, real(40));
    EXPECT_EQ(s->fraeserdurchmesser, real(20));
    EXPECT_EQ(s->schnittgeschwindigkeit, real(100));
    EXPECT_EQ(s->zahnvorschub.value(), real(0.1L).value());
    EXPECT_NE(s->zahnvorschub.value(), 0.1L);  // the Real grid, not the typed decimal
    // The size is the number of whole class widths in the range plus 2: (500 - (-500)) / 10 = 100,
    // and 100 + 2 = 102.
    EXPECT_EQ(s->matrix_groesse, 102);
    EXPECT_TRUE(s->kx_ok && s->ky_ok && s->Tmess_ok && s->dichte_min_ok && s->dichte_max_ok && s->dichte_schrittweite_ok
                && s->zaehnezahl_ok && s->bohrungsdurchmesser_ok && s->fraeserdurchmesser_ok
                && s->schnittgeschwindigkeit_ok && s->zahnvorschub_ok);
    // Readiness needs the eleven flags above together; the exit of a field recomputes it, so it is
    // true only once the last missing field has been accepted.
    EXPECT_TRUE(s->parameter_ok);
}

TEST_F(FieldExitTest, IntegerFieldsTakeEveryFormOfTheGrammar)
{
    struct Case {
        const char* text;
        Integer kx;
    };
    // Leading blanks, a sign and "$" for hexadecimal are part of the grammar. "$FFFFFFFF" is taken
    // as a 32-bit pattern and therefore gives -1. Negative numbers and 0 are accepted here as
    // well: the gain has no range test of its own, unlike the number of teeth.
    const Case cases[] = {{" 10", 10}, {"+10", 10}, {"-10", -10}, {"$10", 16}, {"$FFFFFFFF", -1}, {"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        leave(Field::ComboBox2, c.text);
        EXPECT_EQ(s->kx, c.kx);
        EXPECT_TRUE(s->kx_ok);
    }
    EXPECT_TRUE(form.messages.empty());
}

// A text that fails the character or grammar check is turned away before the conversion, so the
// old value survives. This differs from a value that converts but breaks a rule, such as 0 teeth,
// which is stored although it is refused.
TEST_F(FieldExitTest, RefusedByTheCheckLeavesTheParameterAndClearsTheFlag)
{
    struct Case {
        Field field;
        const char* good;
        const char* bad;
        const char* warning;
        // A pointer to member lets one loop read a different flag of the state in each case.
        bool EvaluationState::*flag;
    };
    // Each bad text breaks its check at another point: letters, a blank after the digits, a comma
    // in an integer, a minus in a positive real, a blank between digits, and an exponent, which
    // the signed check does not allow either.
    const Case cases[] = {
        {Field::ComboBox2, "20", "abc", message_text::not_a_positive_integer(), &EvaluationState::kx_ok},
        {Field::ComboBox1, "20", "10 ", message_text::not_a_positive_integer(), &EvaluationState::ky_ok},
        {Field::Edit4, "4", "2,5", message_text::not_a_positive_integer(), &EvaluationState::zaehnezahl_ok},
        {Field::Edit5, "40", "-2", message_text::not_a_positive_real(), &EvaluationState::bohrungsdurchmesser_ok},
        {Field::Edit7, "100", "1 5", message_text::not_a_positive_real(), &EvaluationState::schnittgeschwindigkeit_ok},
        {Field::edit1, "-1", "-1e3", message_text::not_a_real(), &EvaluationState::dichte_min_ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        // A new state for each case, so that a flag set by an earlier case cannot pass for one set
        // by this one.
        s = make_evaluation_state();
        leave(c.field, c.good);
        // The flag must be up before the bad text comes; otherwise finding it down afterwards
        // would prove nothing.
        ASSERT_TRUE((*s).*c.flag);
        // Values from all the cases are kept, not just that of the field under test, so that a
        // handler writing into a neighbour's parameter is noticed too.
        const auto before = std::make_tuple(s->kx, s->ky, s->zaehnezahl, s->bohrungsdurchmesser.value(),
                                            s->schnittgeschwindigkeit.value(), s->dichte_min.value());
        form.messages.clear();
        leave(c.field, c.bad);
        EXPECT_FALSE((*s).*c.flag);
        EXPECT_EQ(form.messages, std::vector{warning(c.warning)});
        EXPECT_EQ(before, std::make_tuple(s->kx, s->ky, s->zaehnezahl, s->bohrungsdurchmesser.value(),
                                          s->schnittgeschwindigkeit.value(), s->dichte_min.value()));
        EXPECT_EQ(form.text(c.field), c.bad);  // the refused text stays as typed
    }
}

// The check for positive reals looks at characters, not at the value, so 0 passes. A lone comma
// consists of allowed characters and converts to 0.
TEST_F(FieldExitTest, ZeroAndLoneCommaAreAcceptedAsPositiveReals)
{
    // With no cutter diameter accepted yet there is nothing to compare the bore with, so even 0 is
    // not refused here.
    leave(Field::Edit5, "0");
    EXPECT_TRUE(s->bohrungsdurchmesser_ok);
    leave(Field::Edit7, ",");
    EXPECT_TRUE(s->schnittgeschwindigkeit_ok);
    EXPECT_EQ(s->schnittgeschwindigkeit.value(), 0.0L);
}

// An empty field counts as not filled in rather than as wrong: its flag and the readiness go down,
// but no message is shown.
TEST_F(FieldExitTest, EmptyingAnAcceptedFieldClearsItsFlagAndReadiness)
{
    struct Case {
        Field field;
        bool EvaluationState::*flag;
    };
    const Case cases[] = {
        {Field::ComboBox2, &EvaluationState::kx_ok},
        {Field::Edit9, &EvaluationState::Tmess_ok},
        {Field::edit3, &EvaluationState::dichte_schrittweite_ok},
        {Field::Edit4, &EvaluationState::zaehnezahl_ok},
        {Field::Edit6, &EvaluationState::fraeserdurchmesser_ok},
        {Field::Edit8, &EvaluationState::zahnvorschub_ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.field));
        // Filling everything again at the start of each pass brings back the flag the previous
        // pass cleared; the assertion below confirms it.
        fill_all_fields();
        ASSERT_TRUE(s->parameter_ok);
        leave(c.field, "");
        EXPECT_FALSE((*s).*c.flag);
        EXPECT_FALSE(s->parameter_ok);
    }
    EXPECT_TRUE(form.messages.empty());
}

// --- Symmetric range -------------------------------------------------------------

TEST_F(FieldExitTest, ABoundIsMirroredAsTheStoredRealInFifteenDigits)
{
    // The handler stores the typed bound first and then writes the negated stored value into the
    // other field. That is why edit2 shows 0,300000000000182, the Real next to 0.3 in fifteen
    // digits, and not the typed 0,3.
    leave(Field::edit1, "-0,3");
    EXPECT_EQ(form.text(Field::edit2), "0,300000000000182");
    EXPECT_EQ(s->dichte_max, real(0.3L));
    EXPECT_TRUE(s->dichte_min_ok);
    EXPECT_TRUE(s->dichte_max_ok);

    // 7.25 is a sum of powers of two and fits a Real exactly, so the mirrored text has no extra
    // digits. Mirroring works from the upper bound to the lower one as well.
    leave(Field::edit2, "7,25");
    EXPECT_EQ(form.text(Field::edit1), "-7,25");
    EXPECT_EQ(s->dichte_min, real(-7.25L));
    EXPECT_TRUE(s->dichte_min_ok);
    EXPECT_TRUE(s->dichte_max_ok);
    EXPECT_TRUE(form.messages.empty());
}

// The lower bound must be below 0 and the upper one above it; 0 itself is refused on both sides.
// The refusal comes after storing and mirroring: "5" as lower bound leaves min = 5 and max = -5,
// with the typed side's flag down and the mirrored side's flag up.
TEST_F(FieldExitTest, ABoundOnTheWrongSideIsStoredMirroredAndRefused)
{
    struct Case {
        Field field;
        const char* text;
        const char* mirrored;
        Extended min, max;
        bool min_ok, max_ok;
        const char* error;
    };
    const Case cases[] = {
        {Field::edit1, "5", "-5", 5, -5, false, true, message_text::lower_bound()},
        {Field::edit2, "-3", "3", 3, -3, true, false, message_text::upper_bound()},
        {Field::edit1, "0", "0", 0, 0, false, true, message_text::lower_bound()},
        {Field::edit2, "0", "0", 0, 0, true, false, message_text::upper_bound()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // State and messages are renewed, because each case expects one exact message and flags
        // that no earlier case has touched.
        s = make_evaluation_state();
        form.messages.clear();
        leave(c.field, c.text);
        const Field other = c.field == Field::edit1 ? Field::edit2 : Field::edit1;
        EXPECT_EQ(form.text(other), c.mirrored);
        EXPECT_EQ(s->dichte_min.value(), c.min);
        EXPECT_EQ(s->dichte_max.value(), c.max);
        EXPECT_EQ(s->dichte_min_ok, c.min_ok);
        EXPECT_EQ(s->dichte_max_ok, c.max_ok);
        EXPECT_EQ(form.messages, std::vector{error(c.error)});
    }
}

// Negating a floating-point 0 gives -0, which equals 0 in a comparison; only the sign bit tells
// them apart, and the field could otherwise show "-0".
TEST_F(FieldExitTest, MirroringZeroNeverShowsANegativeZero)
{
    leave(Field::edit2, "0");
    EXPECT_FALSE(std::signbit(s->dichte_min.value()));
    EXPECT_EQ(form.text(Field::edit1), "0");
}

// --- Class width -----------------------------------------------------------------

TEST_F(FieldExitTest, ClassWidthMustDivideTheRangeOnTheStoredReals)
{
    struct Case {
        const char* bound;
        const char* width;
        Integer matrix_groesse;
        bool accepted;
    };
    // The size is the quotient of range and width, cut to a whole number, plus 2. For ±1 and 0,3
    // that is 2 / 0.3 = 6.67, cut to 6, giving 8. For ±1 and 0,1 the stored width is slightly
    // above 0.1, so the quotient is cut to 19 and the size is 21 instead of 22. A width that does
    // not divide the range is refused, but the size computed from it stays.
    const Case cases[] = {
        {"1", "0,5", 6, true},    {"1", "0,25", 10, true},
        {"1", "0,1", 21, false},  // the quotient lies just below 20
        {"1", "0,2", 11, false},  {"1", "0,3", 8, false},
        {"1,2", "0,4", 8, true},  {"1,5", "0,3", 11, false},  // 9.99999999999394, not 10
        {"1,5", "0,5", 8, true},  {"10", "1", 22, true},
        {"100", "10", 22, true},  {"100", "2", 102, true},
        {"99,5", "1", 201, true},  // the largest size the matrices hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("±") + c.bound + " / " + c.width);
        s = make_evaluation_state();
        form.messages.clear();
        // The bound has to be left before the width: the width's handler does the division with
        // the bounds stored at that moment.
        leave(Field::edit2, c.bound);
        leave(Field::edit3, c.width);
        EXPECT_EQ(s->matrix_groesse, c.matrix_groesse);
        EXPECT_EQ(s->dichte_schrittweite, real(text_to_real(c.width)));
        EXPECT_EQ(s->dichte_schrittweite_ok, c.accepted);
        if (c.accepted)
            EXPECT_TRUE(form.messages.empty());
        else
            EXPECT_EQ(form.messages, std::vector{warning(message_text::no_divisor())});
    }
}

// With both bounds still 0 the quotient is 0 / 1 = 0, which counts as dividing evenly and gives
// the size 0 + 2 = 2. The bound entered afterwards does not bring the size up to date: ±1,5 with
// width 1 would give 3 + 2 = 5, yet 2 is still expected at the end.
TEST_F(FieldExitTest, ClassWidthLeftWhileTheBoundsAreEmptyIsNotTestedAgainLater)
{
    leave(Field::edit3, "1");
    EXPECT_TRUE(s->dichte_schrittweite_ok);
    EXPECT_EQ(s->matrix_groesse, 2);
    leave(Field::edit1, "-1,5");
    leave(Field::edit3, "");  // emptying clears the flag without touching the size
    EXPECT_FALSE(s->dichte_schrittweite_ok);
    EXPECT_EQ(s->matrix_groesse, 2);
}

// ±100 with width 1 gives 200 + 2 = 202, one more than the largest size of 201. The size is then
// left alone, while the refused width is stored; after the refusal the two no longer belong
// together, and only the cleared flag says so.
TEST_F(FieldExitTest, ClassWidthBeyondTwoHundredClassesIsRefusedAndKeepsTheSize)
{
    leave(Field::edit2, "100");
    leave(Field::edit3, "10");
    ASSERT_EQ(s->matrix_groesse, 22);
    leave(Field::edit3, "1");  // would give 202
    EXPECT_FALSE(s->dichte_schrittweite_ok);
    EXPECT_EQ(s->matrix_groesse, 22);
    EXPECT_EQ(s->dichte_schrittweite, real(1));
    EXPECT_EQ(form.messages, std::vector{error(message_text::too_many_classes())});
}

// These widths raise an error out of the handler instead of showing a message. 2 / 0 is a division
// by zero, 0 / 0 an invalid operation, and 2000000000 / 0.0000000001 = 2E19 does not fit an
// Integer.
TEST_F(FieldExitTest, ClassWidthErrorsThatTheHandlerDoesNotCatch)
{
    struct Case {
        const char* bound;  // empty: both bounds stay 0
        const char* width;
        const char* error;
    };
    const Case cases[] = {
        {"1", "0", message_text::division_by_zero()},
        {"", "0", message_text::invalid_operation()},
        {"1000000000", "0,0000000001", message_text::invalid_operation()},  // beyond the Integer range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        s = make_evaluation_state();
        if (*c.bound != '\0')
            leave(Field::edit2, c.bound);
        // Both are set to values the handler would not produce here: a flag found down must have
        // been cleared by this call, and a 17 still standing shows that no size was assigned
        // before the error.
        s->matrix_groesse = 17;
        s->dichte_schrittweite_ok = true;
        EXPECT_EQ(error_of(Field::edit3, c.width), c.error);
        EXPECT_FALSE(s->dichte_schrittweite_ok);
        EXPECT_EQ(s->matrix_groesse, 17);
        // The width is stored before the division is tried, so it stays in the state even though
        // the handler ended with an error.
        EXPECT_EQ(s->dichte_schrittweite, real(text_to_real(c.width)));
    }
}

// --- Teeth and diameters ---------------------------------------------------------

TEST_F(FieldExitTest, TeethMustBePositive)
{
    // "0" is a valid integer, so it is stored first and refused by the range test afterwards, with
    // an error. A text that is no integer gets a warning instead and is not stored.
    leave(Field::Edit4, "0");
    EXPECT_EQ(s->zaehnezahl, 0);
    EXPECT_FALSE(s->zaehnezahl_ok);
    EXPECT_EQ(form.messages, std::vector{error(message_text::zaehnezahl())});

    form.messages.clear();
    leave(Field::Edit4, "-3");
    EXPECT_EQ(s->zaehnezahl, -3);
    EXPECT_EQ(form.messages, std::vector{error(message_text::zaehnezahl())});

    form.messages.clear();
    leave(Field::Edit4, "2,5");
    // The -3 of the step before is still there, because "2,5" already failed the grammar check.
    EXPECT_EQ(s->zaehnezahl, -3);
    EXPECT_EQ(form.messages, std::vector{warning(message_text::not_a_positive_integer())});

    form.messages.clear();
    leave(Field::Edit4, "1");
    EXPECT_TRUE(s->zaehnezahl_ok);
    EXPECT_TRUE(form.messages.empty());
}

// The bore must be larger than the cutter. When the pair does not fit, the field just left is the
// one refused; the other keeps its flag, so correcting the one field is enough.
TEST_F(FieldExitTest, BoreRefusedAgainstAnAcceptedCutterLeavesTheCutterAccepted)
{
    leave(Field::Edit6, "20");
    leave(Field::Edit5, "20");  // equal diameters are refused
    EXPECT_FALSE(s->bohrungsdurchmesser_ok);
    EXPECT_TRUE(s->fraeserdurchmesser_ok);
    // The refused diameter is stored all the same; its flag alone keeps it from counting.
    EXPECT_EQ(s->bohrungsdurchmesser, real(20));
    EXPECT_EQ(form.messages, std::vector{warning(message_text::bohrungsdurchmesser())});

    form.messages.clear();
    leave(Field::Edit5, "40");
    EXPECT_TRUE(s->bohrungsdurchmesser_ok);
    EXPECT_TRUE(form.messages.empty());
}

TEST_F(FieldExitTest, CutterRefusedAgainstAnAcceptedBoreLeavesTheBoreAccepted)
{
    leave(Field::Edit5, "40");  // accepted without comparison: the cutter is empty
    EXPECT_TRUE(s->bohrungsdurchmesser_ok);
    leave(Field::Edit6, "50");
    EXPECT_FALSE(s->fraeserdurchmesser_ok);
    EXPECT_TRUE(s->bohrungsdurchmesser_ok);
    EXPECT_EQ(s->fraeserdurchmesser, real(50));
    EXPECT_EQ(form.messages, std::vector{warning(message_text::fraeserdurchmesser())});

    form.messages.clear();
    // Equal diameters are refused from this side too. The cutter is still compared with the bore
    // of 40, whose flag the refusal before did not touch.
    leave(Field::Edit6, "40");
    EXPECT_EQ(form.messages, std::vector{warning(message_text::fraeserdurchmesser())});
}

// Whether to compare is decided by the other diameter's flag, not by its stored value. A
// comparison with the leftover 50 would refuse the bore of 40.
TEST_F(FieldExitTest, DiameterComparedOnlyWithAnAcceptedOther)
{
    leave(Field::Edit6, "50");
    leave(Field::Edit6, "");  // the cutter is no longer accepted, its value stays 50
    leave(Field::Edit5, "40");
    EXPECT_TRUE(s->bohrungsdurchmesser_ok);
    EXPECT_TRUE(form.messages.empty());
}

// --- Errors the handlers do not catch ---------------------------------------------

TEST_F(FieldExitTest, UnreadableNumberRaisesAndLeavesReadinessAsBefore)
{
    // These texts pass the character check, which allows digits, commas, points and, for the
    // bounds, a minus at any position; the conversion then rejects them. The number in the last
    // case reads well but lies beyond the largest Real, about 1.7E38.
    struct Case {
        Field field;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {Field::Edit7, "1.5", "'1.5' ist kein gültiger Gleitkommawert"},
        {Field::Edit8, "1,5,5", "'1,5,5' ist kein gültiger Gleitkommawert"},
        {Field::edit1, "-", "'-' ist kein gültiger Gleitkommawert"},
        {Field::edit1, "5-", "'5-' ist kein gültiger Gleitkommawert"},
        {Field::Edit9, "1000000000000000000000000000000000000000", message_text::overflow()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s = make_evaluation_state();
        fill_all_fields();
        ASSERT_TRUE(s->parameter_ok);
        // The stored values are compared before and after, because the conversion has to succeed
        // before anything is assigned. For the bounds this covers the mirrored side as well.
        const auto before = std::make_tuple(s->schnittgeschwindigkeit.value(), s->zahnvorschub.value(),
                                            s->dichte_min.value(), s->dichte_max.value(), s->Tmess.value());
        // The error leaves the handler before its last step, the readiness check, so the flag
        // checked next is out of date: it still says ready although the field's text is
        // unreadable.
        EXPECT_EQ(error_of(c.field, c.text), c.error);
        EXPECT_TRUE(s->parameter_ok);  // the readiness check did not run
        EXPECT_EQ(before, std::make_tuple(s->schnittgeschwindigkeit.value(), s->zahnvorschub.value(),
                                          s->dichte_min.value(), s->dichte_max.value(), s->Tmess.value()));
        // The next handler brings the readiness flag up to date.
        leave(Field::Edit4, "4");
        // Leaving any other field with a good value recomputes the readiness, and the field that
        // failed no longer counts as accepted.
        EXPECT_FALSE(s->parameter_ok);
    }
}

}  // namespace
}  // namespace vordalix::test
