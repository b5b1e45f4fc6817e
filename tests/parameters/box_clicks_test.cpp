// SPDX-License-Identifier: MIT
#include "parameters/box_clicks.h"

#include "parameter_test_support.h"
#include "parameters/readiness_check.h"

namespace vordalix::test {
namespace {

using BoxClickTest = ParameterTest;
using Change = RecordingForm::BoxChange;

// The user changes a box: the window sets it and calls its click handler.
void click(EvaluationState& s, RecordingForm& form, Box box, bool value)
{
    // The qualified call goes past RecordingForm's own set_checked, so the user's change stays out
    // of box_changes and only changes made by the code under test are recorded there.
    form.MemoryParameterForm::set_checked(box, value);
    // The handler runs after the box has its new value, as it reads the state from the form.
    box_clicked(s, form, box);
}

TEST_F(BoxClickTest, AFreshPageIsMissingOnlyTheFields)
{
    const MemoryParameterForm fresh;
    EXPECT_TRUE(fresh.checked(Box::CheckBox1));
    EXPECT_TRUE(fresh.checked(Box::CheckBox2));
    EXPECT_FALSE(fresh.checked(Box::CheckBox3));
    EXPECT_FALSE(fresh.checked(Box::CheckBox4));
    EXPECT_TRUE(fresh.checked(Box::CheckBox11));
    EXPECT_FALSE(fresh.checked(Box::CheckBox12));
    for (const Field field : {Field::ComboBox2, Field::Edit9, Field::edit3, Field::Edit8})
        EXPECT_EQ(fresh.text(field), "");
    // The check is run by hand, since no click or field entry has happened that would run it.
    oeffnencheck(*s, fresh);
    EXPECT_FALSE(s->parameter_ok);
}

TEST_F(BoxClickTest, ChannelsOneAndTwoDecideReadinessThreeAndFourDoNot)
{
    fill_all_fields();
    ASSERT_TRUE(s->parameter_ok);
    // Each box is clicked twice, so both of its states are tried. CheckBox11 ends unticked all the
    // same, because ticking CheckBox12 later in the loop unticks it.
    for (const Box box : {Box::CheckBox3, Box::CheckBox4, Box::CheckBox11, Box::CheckBox12}) {
        click(*s, form, box, !form.checked(box));
        EXPECT_TRUE(s->parameter_ok);
        click(*s, form, box, !form.checked(box));
        EXPECT_TRUE(s->parameter_ok);
    }
    // One box is cleared while the other stays ticked, which shows that readiness needs both and
    // not just one of them.
    for (const Box box : {Box::CheckBox1, Box::CheckBox2}) {
        click(*s, form, box, false);
        EXPECT_FALSE(s->parameter_ok);
        click(*s, form, box, true);
        EXPECT_TRUE(s->parameter_ok);
    }
}

TEST_F(BoxClickTest, EveryFieldFlagEntersTheReadinessCheck)
{
    // Pointers to members let one loop set and clear the flags by turns. A flag added to the
    // readiness check is covered here only once it is listed.
    bool EvaluationState::*const flags[] = {&EvaluationState::kx_ok,
                                            &EvaluationState::ky_ok,
                                            &EvaluationState::Tmess_ok,
                                            &EvaluationState::dichte_min_ok,
                                            &EvaluationState::dichte_max_ok,
                                            &EvaluationState::dichte_schrittweite_ok,
                                            &EvaluationState::zaehnezahl_ok,
                                            &EvaluationState::bohrungsdurchmesser_ok,
                                            &EvaluationState::fraeserdurchmesser_ok,
                                            &EvaluationState::schnittgeschwindigkeit_ok,
                                            &EvaluationState::zahnvorschub_ok};
    for (auto flag : flags)
        (*s).*flag = true;
    // With all eleven flags set the check passes, so a refusal in the loop below can come only
    // from the one flag cleared there.
    oeffnencheck(*s, form);
    EXPECT_TRUE(s->parameter_ok);
    // Each flag is set again before the next is cleared. Otherwise the first one would keep
    // parameter_ok false and hide a flag that the check ignores.
    for (auto flag : flags) {
        (*s).*flag = false;
        oeffnencheck(*s, form);
        EXPECT_FALSE(s->parameter_ok);
        (*s).*flag = true;
    }
}

TEST_F(BoxClickTest, MillingBoxesUntickEachOther)
{
    click(*s, form, Box::CheckBox12, true);
    EXPECT_FALSE(form.checked(Box::CheckBox11));
    EXPECT_TRUE(form.checked(Box::CheckBox12));
    click(*s, form, Box::CheckBox12, false);  // both may be unticked
    EXPECT_FALSE(form.checked(Box::CheckBox11));
    EXPECT_FALSE(form.checked(Box::CheckBox12));
    click(*s, form, Box::CheckBox11, true);
    EXPECT_TRUE(form.checked(Box::CheckBox11));
    EXPECT_FALSE(form.checked(Box::CheckBox12));
    // Three clicks leave a single entry: ticking CheckBox12 unticked CheckBox11. Unticking
    // CheckBox12 changed no other box, and ticking CheckBox11 found CheckBox12 already unticked.
    EXPECT_EQ(form.box_changes, (std::vector<Change>{{Box::CheckBox11, false}}));
}

TEST_F(BoxClickTest, MillingClicksDoNotRunTheReadinessCheck)
{
    // With the fields filled, any run of the check would turn parameter_ok true. It therefore
    // stays false after the CheckBox12 click only if no check ran, and the CheckBox3 click shows
    // that one does run there.
    fill_all_fields();
    s->parameter_ok = false;  // stale on purpose
    click(*s, form, Box::CheckBox12, true);
    EXPECT_FALSE(s->parameter_ok);
    click(*s, form, Box::CheckBox3, true);
    EXPECT_TRUE(s->parameter_ok);
}

TEST_F(BoxClickTest, SettingABoxFiresItsClickOnlyOnAChange)
{
    fill_all_fields();
    s->parameter_ok = false;
    // Here parameter_ok serves as the sign of a click: it is false beforehand and turns true only
    // when the handler runs the check.
    set_box(*s, form, Box::CheckBox3, false);  // already unticked: nothing fires
    EXPECT_FALSE(s->parameter_ok);
    EXPECT_TRUE(form.box_changes.empty());
    set_box(*s, form, Box::CheckBox3, true);
    EXPECT_TRUE(s->parameter_ok);

    // Drops the CheckBox3 entry, so that the list below holds just what the next call causes.
    form.box_changes.clear();
    set_box(*s, form, Box::CheckBox12, true);  // its click unticks CheckBox11 at once
    // Unlike click(), set_box records the box it sets. Its entry comes first because the handler
    // that unticks CheckBox11 runs after the change.
    EXPECT_EQ(form.box_changes, (std::vector<Change>{{Box::CheckBox12, true}, {Box::CheckBox11, false}}));
}

}  // namespace
}  // namespace vordalix::test
