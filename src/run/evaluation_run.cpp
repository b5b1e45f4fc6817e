#include "run/evaluation_run.h"

#include <cstdint>
#include <limits>

#include "evaluation/density_matrix.h"
#include "evaluation/engagement_angle.h"
#include "evaluation/force_rotation.h"
#include "import/measurement_file.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"

namespace vordalix {

namespace {

constexpr const char* meldung_fraeser_null = "Der Fräserdurchmesser darf nicht 0 sein";
constexpr const char* meldung_gleiche_durchmesser =
    "Bohrungsdurchmesser und Fräserdurchmesser dürfen nicht gleich sein";
constexpr const char* meldung_keine_messpunkte =
    "Die Meßdauer ist kürzer als ein Abtastintervall; es gibt keinen Meßpunkt auszuwerten";
constexpr const char* meldung_abtastintervall =
    "Das Abtastintervall der Meßdatei (XSCALE) ist nicht größer als 0; es gibt keinen Meßpunkt auszuwerten";

// Refuses, before anything is read or written, what would end the run later or give no
// result: an empty or reversed range, more classes than the matrices hold, and a cutter
// geometry the angle would divide by.
void check_before_run(const EvaluationState& s)
{
    if (s.dichte_min.value() > s.dichte_max.value())
        throw AppError(dichtebereich_verkehrt_meldung);
    if (s.dichte_schrittweite.value() < 0.0L)
        throw AppError(schrittweite_negativ_meldung);
    const Extended quotient = matrix_quotient(s.dichte_min, s.dichte_max, s.dichte_schrittweite);
    if (quotient >= static_cast<Extended>(max_matrix_groesse + 1))
        throw AppError(zu_viele_klassen_meldung);

    const Real DB = durchmesser_in_meter(s.bohrungsdurchmesser);
    const Real DF = durchmesser_in_meter(s.fraeserdurchmesser);
    if (DF.value() == 0.0L)
        throw AppError(meldung_fraeser_null);
    if (DB.value() == DF.value())
        throw AppError(meldung_gleiche_durchmesser);
}

// The ratio of evaluated to recorded samples in percent: the product as an Integer, the
// quotient in extended precision. The product
// is formed exactly; a ratio beyond the Integer range (a duration far beyond the file)
// is not shown, since the duration test that follows refuses it anyway.
bool auswertungsgrad(Integer messpunkte, Integer datenpunkte, Integer& grad)
{
    const auto produkt = static_cast<std::int64_t>(messpunkte) * 100;
    const Extended r = checked_div(static_cast<Extended>(produkt), static_cast<Extended>(datenpunkte));
    if (!(r > static_cast<Extended>(std::numeric_limits<Integer>::min()) - 1.0L
          && r < static_cast<Extended>(std::numeric_limits<Integer>::max()) + 1.0L))
        return false;
    grad = trunc_integer(r);
    return true;
}

void berechnung(EvaluationState& s, const RunInputs& eingaben, RunView& view)
{
    daten_sortieren(s, eingaben.richtung);
    dichte_matrix_beschriften(s);
    dichte_matrix_berechnen(s, &view);
    dichte_matrix_normieren(s);
    graustufen_berechnen(s);
}

}  // namespace

RunResult auswertung_ausfuehren(EvaluationState& s, const RunInputs& eingaben, RunView& view)
{
    check_before_run(s);
    store_matrix_size(s);
    datei_einlesen(s, eingaben.dateiname);
    view.memo1(anzahl_datenpunkte_pro_kanal_berechnen(s, eingaben.kanaele));
    view.memo2(anzahl_messpunkte_pro_kanal_berechnen(s));

    const Integer messpunkte = s.anzahl_messpunkte_pro_kanal;
    const Integer datenpunkte = s.anzahl_datenpunkte_pro_kanal;
    Integer grad = 0;
    if (auswertungsgrad(messpunkte, datenpunkte, grad))
        view.memo3(grad);
    if (messpunkte > datenpunkte) {
        view.message(MessageKind::fehler, "Meßdauer wurde zu groß gewählt!");
        return RunResult::messdauer_zu_gross;
    }
    // Without a sample to evaluate the percentages would divide by zero.
    if (messpunkte <= 0)
        throw AppError(s.abtast_frequenz.value() <= 0.0L ? meldung_abtastintervall : meldung_keine_messpunkte);

    view.berechnung_beginnt();
    try {
        berechnung(s, eingaben, view);
    } catch (...) {
        view.berechnung_abgebrochen();
        throw;
    }
    view.berechnung_fertig();
    return RunResult::abgeschlossen;
}

}  // namespace vordalix
