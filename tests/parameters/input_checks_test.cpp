// SPDX-License-Identifier: MIT
#include "parameters/input_checks.h"

#include "parameter_test_support.h"
#include "parameters/message_texts.h"

namespace vordalix::test {
namespace {

using InputCheckTest = ParameterTest;

// Both checks only ask whether each character is allowed: digits, comma and point, and for the
// signed check also the minus. Order and number do not matter, so "1.2.3" and "5-" pass, and the
// conversion has to reject them. A plus sign, blanks and an exponent are refused by both.
TEST_F(InputCheckTest, RealCharacterCheckLooksAtSingleCharactersOnly)
{
    struct Case {
        const char* text;
        bool positive_ok;  // real_eingabe_pruefen
        bool signed_ok;    // real_eingabe_pruefen_negativ
    };
    const Case cases[] = {
        {"0", true, true},     {"1,5", true, true},   {"1.5", true, true},  // the conversion refuses it later, not the check
        {"1.2.3", true, true}, {"1,5,5", true, true}, {",", true, true},     {"-2", false, true},
        {"5-", false, true},   {"-", false, true},    {"1 5", false, false},  // the blank
        {" 5", false, false},  {"1e5", false, false}, {"+5", false, false},  {"abc", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form.messages.clear();
        real_eingabe_pruefen(*s, form, c.text);
        EXPECT_EQ(s->real_eingabe_ok, c.positive_ok);
        if (c.positive_ok)
            EXPECT_TRUE(form.messages.empty());
        else
            EXPECT_EQ(form.messages, std::vector{warning(message_text::not_a_positive_real())});

        // The verdict is shared by both checks and overwritten by the second, so it has to be read
        // before the next call.
        form.messages.clear();
        real_eingabe_pruefen_negativ(*s, form, c.text);
        EXPECT_EQ(s->real_eingabe_ok, c.signed_ok);
        if (c.signed_ok)
            EXPECT_TRUE(form.messages.empty());
        else
            EXPECT_EQ(form.messages, std::vector{warning(message_text::not_a_real())});
    }
}

// The text has several characters that are not allowed, "a", "-", the blank and "c", yet the user
// must see one box, not four.
TEST_F(InputCheckTest, RealCheckWarnsOnceAtTheFirstForeignCharacter)
{
    real_eingabe_pruefen(*s, form, "a-b c");
    EXPECT_EQ(form.messages.size(), 1u);
}

// With no characters to look at, the verdict of the previous call stays. A caller must therefore
// treat empty text itself before trusting the flag; the integer check differs, as it refuses ""
// and warns.
TEST_F(InputCheckTest, EmptyTextLeavesTheRealVerdictAsItWas)
{
    for (const bool before : {false, true}) {
        s->real_eingabe_ok = before;
        real_eingabe_pruefen(*s, form, "");
        EXPECT_EQ(s->real_eingabe_ok, before);
        real_eingabe_pruefen_negativ(*s, form, "");
        EXPECT_EQ(s->real_eingabe_ok, before);
    }
    EXPECT_TRUE(form.messages.empty());
}

TEST_F(InputCheckTest, IntegerCheckFollowsTheIntegerGrammar)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // Decimal numbers must fit a signed 32-bit Integer, so 2147483648 is one too many. Hexadecimal
    // numbers may use all 32 bits, so "$FFFFFFFF" passes and "$100000000" does not. A sign or "$"
    // without digits is no number.
    const Case cases[] = {
        {"10", true},          {"+10", true},         {"-10", true},        // the sign is not tested
        {"0", true},           {" 10", true},                               // leading blanks are allowed
        {"$10", true},         {"$ff", true},         {"$FFFFFFFF", true},  // the bit pattern of -1
        {"2147483647", true},  {"-2147483648", true}, {"10 ", false},  // nothing after the digits, not even a blank
        {"2147483648", false}, {"$100000000", false}, {"$", false},        {"+", false}, {"-", false},
        {"2,5", false},        {"1.5", false},        {"abc", false},      {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form.messages.clear();
        // Starts from the opposite of the expected verdict, so that a check that leaves the flag
        // untouched fails in every case.
        s->integer_eingabe_ok = !c.ok;
        integer_eingabe_pruefen(*s, form, c.text);
        EXPECT_EQ(s->integer_eingabe_ok, c.ok);
        if (c.ok)
            EXPECT_TRUE(form.messages.empty());
        else
            EXPECT_EQ(form.messages, std::vector{warning(message_text::not_a_positive_integer())});
    }
}

// The check needs nothing but the state and something that takes messages, so it can serve callers
// that have no parameter page.
TEST_F(InputCheckTest, IntegerCheckReportsThroughMessagesWithoutAForm)
{
    // Keeps each message instead of showing it and answers ok at once.
    struct Recorder : Messages {
        Answer message(MessageKind kind, const std::string& text, Buttons = Buttons::ok) override
        {
            shown.push_back({kind, text});
            return Answer::ok;
        }
        std::vector<RecordedMessage> shown;
    } sink;
    std::vector<RecordedMessage>& shown = sink.shown;
    integer_eingabe_pruefen(*s, sink, "256");
    EXPECT_TRUE(s->integer_eingabe_ok);
    integer_eingabe_pruefen(*s, sink, "acht");
    EXPECT_FALSE(s->integer_eingabe_ok);
    // A single entry also proves that the accepted "256" produced no message.
    EXPECT_EQ(shown, std::vector{warning(message_text::not_a_positive_integer())});
}

}  // namespace
}  // namespace vordalix::test
