// SPDX-License-Identifier: MIT
#include "parameters/field_exit_handlers.h"

#include <string>

#include "parameters/input_checks.h"
#include "parameters/message_texts.h"
#include "parameters/readiness_check.h"
#include "state/checked_arithmetic.h"
#include "state/message_texts.h"
#include "state/number_text.h"

namespace vordalix {

namespace {

// Turns the text of a form field into a parameter of the evaluation state when the field is left.
// Each exit handler names its field, parameter, accepted flag and rule, and hands them to one of
// two templates, which check the text, store the number and let the rule decide the flag. Rules
// may also read or write other parameters: leaving one density bound rewrites the other, and the
// two diameters are compared with each other. Every exit ends with the readiness check, which
// therefore runs after the flags have changed.
enum class Character { positive, with_sign };

// For fields where a passed input check is enough: the flag becomes true as soon as the value is
// stored.
bool without_rule(EvaluationState&, ParameterForm&) { return true; }

// The pattern every real field follows. The value is stored (rounded to the Real
// format) before the rule looks at it, so a refused value is kept all the same.
template <class Rule>
void leave_real_field(EvaluationState& s, ParameterForm& form, Field field, Real EvaluationState::*parameter,
                      bool EvaluationState::*flag, Character character, Rule rule)
{
    // Cleared first, so that empty or refused text leaves the flag false; the parameter then keeps
    // its previous value, which must not be used without looking at the flag.
    s.*flag = false;
    const std::string text = form.text(field);
    if (!text.empty()) {
        if (character == Character::positive)
            real_eingabe_pruefen(s, form, text);
        else
            real_eingabe_pruefen_negativ(s, form, text);
        // The check reports through the shared state, so this must be read straight after the
        // call, before another check can overwrite it.
        if (s.real_eingabe_ok) {
            s.*parameter = Real::from(text_to_real(text));
            // The rule reads the parameter from the state, not from the text, so the store above
            // has to come first.
            s.*flag = rule(s, form);
        }
    }
    // Runs for empty, refused and accepted text alike, since a flag that was true may just have
    // become false.
    oeffnencheck(s, form);
}

// The same sequence for whole numbers, with a single input check and no rounding. Here too a value
// the rule refuses stays stored with its flag false.
template <class Rule>
void leave_integer_field(EvaluationState& s, ParameterForm& form, Field field, Integer EvaluationState::*parameter,
                         bool EvaluationState::*flag, Rule rule)
{
    s.*flag = false;
    const std::string text = form.text(field);
    if (!text.empty()) {
        integer_eingabe_pruefen(s, form, text);
        if (s.integer_eingabe_ok) {
            s.*parameter = text_to_integer(text);
            s.*flag = rule(s, form);
        }
    }
    oeffnencheck(s, form);
}

// The bound not left becomes the negative of the one left, shown as its stored Real,
// and counts as accepted; the range thus stays symmetric about 0.
void mirror(EvaluationState& s, ParameterForm& form, Real EvaluationState::*source, Real EvaluationState::*target,
            bool EvaluationState::*target_ok, Field target_field)
{
    // Negates the stored Real rather than the typed text, so both bounds have the same rounded
    // magnitude.
    s.*target = Real::from(-(s.*source).value());
    form.set_text(target_field, real_to_text(s.*target));
    s.*target_ok = true;
}

bool lower_bound_rule(EvaluationState& s, ParameterForm& form)
{
    mirror(s, form, &EvaluationState::dichte_min, &EvaluationState::dichte_max, &EvaluationState::dichte_max_ok,
           Field::edit2);
    if (s.dichte_min.value() < s.dichte_max.value())
        return true;
    form.message(MessageKind::error, message_text::lower_bound());
    return false;
}

// The counterpart of lower_bound_rule: only a positive upper bound passes. Whichever bound is left
// last determines both.
bool upper_bound_rule(EvaluationState& s, ParameterForm& form)
{
    mirror(s, form, &EvaluationState::dichte_max, &EvaluationState::dichte_min, &EvaluationState::dichte_min_ok,
           Field::edit1);
    if (s.dichte_max.value() > s.dichte_min.value())
        return true;
    form.message(MessageKind::error, message_text::upper_bound());
    return false;
}

// The width divides the range when the quotient, rounded to a Real, is the whole
// number the matrix size was cut to. A quotient a rounding step below a whole
// number is therefore refused, one a step above accepted.
bool width_rule(EvaluationState& s, ParameterForm& form)
{
    // Works on the bounds stored at this moment, so they have to be entered before the width.
    const Extended q = matrix_quotient(s.dichte_min, s.dichte_max, s.dichte_schrittweite);
    const Integer n = trunc_integer(q);
    if (!fits_matrices(q)) {
        form.message(MessageKind::error, message_text::too_many_classes());
        return false;
    }
    // Comes after the size test, so a quotient that does not fit never reaches the stored size,
    // but before the divisor test, so a width refused there has still updated it.
    store_matrix_size(s);
    // A quotient of 8.5 is cut to 8 and refused because 8.5 differs from 8; a quotient of 8
    // passes.
    if (Real::from(q).value() == static_cast<Extended>(n))
        return true;
    form.message(MessageKind::warning, message_text::no_divisor());
    return false;
}

// Zero is refused along with negative numbers.
bool teeth_rule(EvaluationState& s, ParameterForm& form)
{
    if (s.zaehnezahl > 0)
        return true;
    form.message(MessageKind::error, message_text::zaehnezahl());
    return false;
}

// The bore must be strictly larger than the cutter; equal diameters are refused. While no cutter
// diameter is accepted there is nothing to compare with, so any bore that passed the input check
// is taken.
bool bore_rule(EvaluationState& s, ParameterForm& form)
{
    if (!s.fraeserdurchmesser_ok || s.bohrungsdurchmesser.value() > s.fraeserdurchmesser.value())
        return true;
    form.message(MessageKind::warning, message_text::bohrungsdurchmesser());
    return false;
}

// The same condition seen from the cutter, so the two fields can be filled in either order and the
// one left second is compared with the first. Only the flag of the field being left changes.
bool cutter_rule(EvaluationState& s, ParameterForm& form)
{
    if (!s.bohrungsdurchmesser_ok || s.fraeserdurchmesser.value() < s.bohrungsdurchmesser.value())
        return true;
    form.message(MessageKind::warning, message_text::fraeserdurchmesser());
    return false;
}

}  // namespace

void ComboBox2Exit(EvaluationState& s, ParameterForm& form)
{
    leave_integer_field(s, form, Field::ComboBox2, &EvaluationState::kx, &EvaluationState::kx_ok, without_rule);
}

void ComboBox1Exit(EvaluationState& s, ParameterForm& form)
{
    leave_integer_field(s, form, Field::ComboBox1, &EvaluationState::ky, &EvaluationState::ky_ok, without_rule);
}

void Edit9Exit(EvaluationState& s, ParameterForm& form)
{
    leave_real_field(s, form, Field::Edit9, &EvaluationState::Tmess, &EvaluationState::Tmess_ok, Character::positive,
                     without_rule);
}

// The sign has to be admitted here, because lower_bound_rule accepts nothing but negative values.
void edit1Exit(EvaluationState& s, ParameterForm& form)
{
    leave_real_field(s, form, Field::edit1, &EvaluationState::dichte_min, &EvaluationState::dichte_min_ok,
                     Character::with_sign, lower_bound_rule);
}

void edit2Exit(EvaluationState& s, ParameterForm& form)
{
    leave_real_field(s, form, Field::edit2, &EvaluationState::dichte_max, &EvaluationState::dichte_max_ok,
                     Character::with_sign, upper_bound_rule);
}

void edit3Exit(EvaluationState& s, ParameterForm& form)
{
    leave_real_field(s, form, Field::edit3, &EvaluationState::dichte_schrittweite,
                     &EvaluationState::dichte_schrittweite_ok, Character::positive, width_rule);
}

void Edit4Exit(EvaluationState& s, ParameterForm& form)
{
    leave_integer_field(s, form, Field::Edit4, &EvaluationState::zaehnezahl, &EvaluationState::zaehnezahl_ok,
                        teeth_rule);
}

void Edit5Exit(EvaluationState& s, ParameterForm& form)
{
    leave_real_field(s, form, Field::Edit5, &EvaluationState::bohrungsdurchmesser,
                     &EvaluationState::bohrungsdurchmesser_ok, Character::positive, bore_rule);
}

void Edit6Exit(EvaluationState& s, ParameterForm& form)
{
    leave_real_field(s, form, Field::Edit6, &EvaluationState::fraeserdurchmesser,
                     &EvaluationState::fraeserdurchmesser_ok, Character::positive, cutter_rule);
}

void Edit7Exit(EvaluationState& s, ParameterForm& form)
{
    leave_real_field(s, form, Field::Edit7, &EvaluationState::schnittgeschwindigkeit,
                     &EvaluationState::schnittgeschwindigkeit_ok, Character::positive, without_rule);
}

void Edit8Exit(EvaluationState& s, ParameterForm& form)
{
    leave_real_field(s, form, Field::Edit8, &EvaluationState::zahnvorschub, &EvaluationState::zahnvorschub_ok,
                     Character::positive, without_rule);
}

// Leads from a field to its handler; a value without a case here does nothing, not even the
// readiness check.
void leave_field(EvaluationState& s, ParameterForm& form, Field field)
{
    switch (field) {
    case Field::ComboBox2: ComboBox2Exit(s, form); return;
    case Field::ComboBox1: ComboBox1Exit(s, form); return;
    case Field::Edit9: Edit9Exit(s, form); return;
    case Field::edit1: edit1Exit(s, form); return;
    case Field::edit2: edit2Exit(s, form); return;
    case Field::edit3: edit3Exit(s, form); return;
    case Field::Edit4: Edit4Exit(s, form); return;
    case Field::Edit5: Edit5Exit(s, form); return;
    case Field::Edit6: Edit6Exit(s, form); return;
    case Field::Edit7: Edit7Exit(s, form); return;
    case Field::Edit8: Edit8Exit(s, form); return;
    }
}

}  // namespace vordalix
