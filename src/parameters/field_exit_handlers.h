// SPDX-License-Identifier: MIT
#pragma once
// The handlers that run when the input focus leaves one of the eleven parameter
// fields. Each clears the field's flag, checks and converts a non-empty text into
// its parameter, applies the field's rule, sets the flag when the value is accepted,
// and ends with the readiness check.
//
// A text the conversion cannot read, a class width of 0 and a value too large for
// the Real format raise AppError out of the handler: the flag is then false and the
// readiness check is not run.
#include "parameters/parameter_form.h"
#include "state/evaluation_state.h"

namespace vordalix {

void ComboBox2Exit(EvaluationState& s, ParameterForm& form);  // kx
void ComboBox1Exit(EvaluationState& s, ParameterForm& form);  // ky
void Edit9Exit(EvaluationState& s, ParameterForm& form);      // Tmess
void edit1Exit(EvaluationState& s, ParameterForm& form);      // dichte_min, mirrored into edit2
void edit2Exit(EvaluationState& s, ParameterForm& form);      // dichte_max, mirrored into edit1
void edit3Exit(EvaluationState& s, ParameterForm& form);      // dichte_schrittweite, sets matrix_groesse
void Edit4Exit(EvaluationState& s, ParameterForm& form);      // zaehnezahl
void Edit5Exit(EvaluationState& s, ParameterForm& form);      // bohrungsdurchmesser
void Edit6Exit(EvaluationState& s, ParameterForm& form);      // fraeserdurchmesser
void Edit7Exit(EvaluationState& s, ParameterForm& form);      // schnittgeschwindigkeit
void Edit8Exit(EvaluationState& s, ParameterForm& form);      // zahnvorschub

// Runs the exit handler of the field.
void leave_field(EvaluationState& s, ParameterForm& form, Field field);

}  // namespace vordalix
