#include "parameters/field_exit_handlers.h"

#include <string>

#include "parameters/input_checks.h"
#include "parameters/parameter_messages.h"
#include "parameters/readiness_check.h"
#include "state/checked_arithmetic.h"
#include "state/number_text.h"

namespace vordalix {

namespace {

enum class Zeichen { positiv, mit_vorzeichen };

bool ohne_regel(EvaluationState&, ParameterForm&) { return true; }

// The pattern every real field follows. The value is stored (rounded to the Real
// format) before the rule looks at it, so a refused value is kept all the same.
template <class Regel>
void real_feld_verlassen(EvaluationState& s, ParameterForm& form, Field feld, Real EvaluationState::*parameter,
                         bool EvaluationState::*flag, Zeichen zeichen, Regel regel)
{
    s.*flag = false;
    const std::string text = form.text(feld);
    if (!text.empty()) {
        if (zeichen == Zeichen::positiv)
            real_eingabe_pruefen(s, form, text);
        else
            real_eingabe_pruefen_negativ(s, form, text);
        if (s.real_eingabe_ok) {
            s.*parameter = Real::from(text_to_real(text));
            s.*flag = regel(s, form);
        }
    }
    oeffnencheck(s, form);
}

template <class Regel>
void integer_feld_verlassen(EvaluationState& s, ParameterForm& form, Field feld, Integer EvaluationState::*parameter,
                            bool EvaluationState::*flag, Regel regel)
{
    s.*flag = false;
    const std::string text = form.text(feld);
    if (!text.empty()) {
        integer_eingabe_pruefen(s, form, text);
        if (s.integer_eingabe_ok) {
            s.*parameter = text_to_integer(text);
            s.*flag = regel(s, form);
        }
    }
    oeffnencheck(s, form);
}

// The bound not left becomes the negative of the one left, shown as its stored Real,
// and counts as accepted; the range thus stays symmetric about 0.
void spiegeln(EvaluationState& s, ParameterForm& form, Real EvaluationState::*quelle, Real EvaluationState::*ziel,
              bool EvaluationState::*ziel_ok, Field ziel_feld)
{
    s.*ziel = Real::from(-(s.*quelle).value());
    form.set_text(ziel_feld, real_to_text(s.*ziel));
    s.*ziel_ok = true;
}

bool untere_grenze_regel(EvaluationState& s, ParameterForm& form)
{
    spiegeln(s, form, &EvaluationState::dichte_min, &EvaluationState::dichte_max, &EvaluationState::dichte_max_ok,
             Field::edit2);
    if (s.dichte_min.value() < s.dichte_max.value())
        return true;
    form.message(MessageKind::fehler, meldung::untere_grenze);
    return false;
}

bool obere_grenze_regel(EvaluationState& s, ParameterForm& form)
{
    spiegeln(s, form, &EvaluationState::dichte_max, &EvaluationState::dichte_min, &EvaluationState::dichte_min_ok,
             Field::edit1);
    if (s.dichte_max.value() > s.dichte_min.value())
        return true;
    form.message(MessageKind::fehler, meldung::obere_grenze);
    return false;
}

// The width divides the range when the quotient, rounded to a Real, is the whole
// number the matrix size was cut to. A quotient a rounding step below a whole
// number is therefore refused, one a step above accepted.
bool schrittweite_regel(EvaluationState& s, ParameterForm& form)
{
    const Extended q = matrix_quotient(s.dichte_min, s.dichte_max, s.dichte_schrittweite);
    const Integer n = trunc_integer(q);
    // The matrices have 201 rows and columns; a larger size would not fit them.
    if (n > max_matrix_groesse) {
        form.message(MessageKind::fehler, zu_viele_klassen_meldung);
        return false;
    }
    store_matrix_size(s);
    if (Real::from(q).value() == static_cast<Extended>(n))
        return true;
    form.message(MessageKind::warnung, meldung::kein_teiler);
    return false;
}

bool zaehnezahl_regel(EvaluationState& s, ParameterForm& form)
{
    if (s.zaehnezahl > 0)
        return true;
    form.message(MessageKind::fehler, meldung::zaehnezahl);
    return false;
}

bool bohrung_regel(EvaluationState& s, ParameterForm& form)
{
    if (!s.fraeserdurchmesser_ok || s.bohrungsdurchmesser.value() > s.fraeserdurchmesser.value())
        return true;
    form.message(MessageKind::warnung, meldung::bohrungsdurchmesser);
    return false;
}

bool fraeser_regel(EvaluationState& s, ParameterForm& form)
{
    if (!s.bohrungsdurchmesser_ok || s.fraeserdurchmesser.value() < s.bohrungsdurchmesser.value())
        return true;
    form.message(MessageKind::warnung, meldung::fraeserdurchmesser);
    return false;
}

}  // namespace

void ComboBox2Exit(EvaluationState& s, ParameterForm& form)
{
    integer_feld_verlassen(s, form, Field::ComboBox2, &EvaluationState::kx, &EvaluationState::kx_ok, ohne_regel);
}

void ComboBox1Exit(EvaluationState& s, ParameterForm& form)
{
    integer_feld_verlassen(s, form, Field::ComboBox1, &EvaluationState::ky, &EvaluationState::ky_ok, ohne_regel);
}

void Edit9Exit(EvaluationState& s, ParameterForm& form)
{
    real_feld_verlassen(s, form, Field::Edit9, &EvaluationState::Tmess, &EvaluationState::Tmess_ok, Zeichen::positiv,
                        ohne_regel);
}

void edit1Exit(EvaluationState& s, ParameterForm& form)
{
    real_feld_verlassen(s, form, Field::edit1, &EvaluationState::dichte_min, &EvaluationState::dichte_min_ok,
                        Zeichen::mit_vorzeichen, untere_grenze_regel);
}

void edit2Exit(EvaluationState& s, ParameterForm& form)
{
    real_feld_verlassen(s, form, Field::edit2, &EvaluationState::dichte_max, &EvaluationState::dichte_max_ok,
                        Zeichen::mit_vorzeichen, obere_grenze_regel);
}

void edit3Exit(EvaluationState& s, ParameterForm& form)
{
    real_feld_verlassen(s, form, Field::edit3, &EvaluationState::dichte_schrittweite,
                        &EvaluationState::dichte_schrittweite_ok, Zeichen::positiv, schrittweite_regel);
}

void Edit4Exit(EvaluationState& s, ParameterForm& form)
{
    integer_feld_verlassen(s, form, Field::Edit4, &EvaluationState::zaehnezahl, &EvaluationState::zaehnezahl_ok,
                           zaehnezahl_regel);
}

void Edit5Exit(EvaluationState& s, ParameterForm& form)
{
    real_feld_verlassen(s, form, Field::Edit5, &EvaluationState::bohrungsdurchmesser,
                        &EvaluationState::bohrungsdurchmesser_ok, Zeichen::positiv, bohrung_regel);
}

void Edit6Exit(EvaluationState& s, ParameterForm& form)
{
    real_feld_verlassen(s, form, Field::Edit6, &EvaluationState::fraeserdurchmesser,
                        &EvaluationState::fraeserdurchmesser_ok, Zeichen::positiv, fraeser_regel);
}

void Edit7Exit(EvaluationState& s, ParameterForm& form)
{
    real_feld_verlassen(s, form, Field::Edit7, &EvaluationState::schnittgeschwindigkeit,
                        &EvaluationState::schnittgeschwindigkeit_ok, Zeichen::positiv, ohne_regel);
}

void Edit8Exit(EvaluationState& s, ParameterForm& form)
{
    real_feld_verlassen(s, form, Field::Edit8, &EvaluationState::zahnvorschub, &EvaluationState::zahnvorschub_ok,
                        Zeichen::positiv, ohne_regel);
}

void feld_verlassen(EvaluationState& s, ParameterForm& form, Field feld)
{
    switch (feld) {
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
