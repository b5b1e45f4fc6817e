// SPDX-License-Identifier: MIT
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

// Refuses, before anything is read or written, what would end the run later or give no
// result: an empty or reversed range, more classes than the matrices hold, and a cutter
// geometry the angle would divide by.
void check_before_run(const EvaluationState& s)
{
    if (s.dichte_min.value() > s.dichte_max.value())
        throw AppError(message_text::reversed_range);
    if (s.dichte_schrittweite.value() < 0.0L)
        throw AppError(message_text::negative_width);
    if (!fits_matrices(matrix_quotient(s.dichte_min, s.dichte_max, s.dichte_schrittweite)))
        throw AppError(message_text::too_many_classes);

    const Real DB = diameter_in_metres(s.bohrungsdurchmesser);
    const Real DF = diameter_in_metres(s.fraeserdurchmesser);
    if (DF.value() == 0.0L)
        throw AppError(message_text::zero_cutter);
    if (DB.value() == DF.value())
        throw AppError(message_text::equal_diameters);
}

// The ratio of evaluated to recorded samples in percent: the product as an Integer, the
// quotient in extended precision. The product
// is formed exactly; a ratio beyond the Integer range (a duration far beyond the file)
// is not shown, since the duration test that follows refuses it anyway.
bool evaluated_ratio(Integer samples_evaluated, Integer data_points, Integer& percent)
{
    const auto product = static_cast<std::int64_t>(samples_evaluated) * 100;
    const Extended r = checked_div(static_cast<Extended>(product), static_cast<Extended>(data_points));
    if (!(r > static_cast<Extended>(std::numeric_limits<Integer>::min()) - 1.0L
          && r < static_cast<Extended>(std::numeric_limits<Integer>::max()) + 1.0L))
        return false;
    percent = trunc_integer(r);
    return true;
}

// The given samples in place of a file: the header's items as the reader writes them,
// and the count of two channels' values.
void take_given_samples(EvaluationState& s, const RunInputs& inputs)
{
    const GivenSamples& g = *inputs.samples;
    if (g.count < 0 || g.count > max_values_per_channel)
        throw AppError(message_text::too_many_values_per_channel);
    take_measurement_file_name(s, inputs.file_name);
    s.abtast_frequenz = g.abtast_frequenz;
    s.start_zeit = g.start_zeit;
    s.anzahl_werte = 2 * g.count;
}

void computation(EvaluationState& s, const RunInputs& inputs, RunView& view)
{
    if (inputs.samples != nullptr) {
        const GivenSamples& g = *inputs.samples;
        daten_sortieren(s, inputs.direction, g.channel1, g.channel2, g.count, &view);
    } else {
        daten_sortieren(s, inputs.direction, &view);
    }
    dichte_matrix_beschriften(s);
    dichte_matrix_berechnen(s, &view);
    dichte_matrix_normieren(s);
    graustufen_berechnen(s);
}

// What a cancelled run puts back: the items the table, the diagram, the exports and the
// result fields show besides the matrices, which a cancelled run never reaches. The
// samples and pairs of the cancelled file stay; nothing shows them.
struct ShownItems {
    explicit ShownItems(const EvaluationState& s)
        : messdatei(s.messdatei),
          datei_stamm(s.datei_stamm),
          abtast_frequenz(s.abtast_frequenz),
          start_zeit(s.start_zeit),
          anzahl_werte(s.anzahl_werte),
          anzahl_datenpunkte_pro_kanal(s.anzahl_datenpunkte_pro_kanal),
          anzahl_messpunkte_pro_kanal(s.anzahl_messpunkte_pro_kanal),
          start_winkel(s.start_winkel),
          winkel_bereich(s.winkel_bereich),
          matrix_groesse(s.matrix_groesse)
    {}
    void put_back(EvaluationState& s) const
    {
        s.messdatei = messdatei;
        s.datei_stamm = datei_stamm;
        s.abtast_frequenz = abtast_frequenz;
        s.start_zeit = start_zeit;
        s.anzahl_werte = anzahl_werte;
        s.anzahl_datenpunkte_pro_kanal = anzahl_datenpunkte_pro_kanal;
        s.anzahl_messpunkte_pro_kanal = anzahl_messpunkte_pro_kanal;
        s.start_winkel = start_winkel;
        s.winkel_bereich = winkel_bereich;
        s.matrix_groesse = matrix_groesse;
    }

    std::string messdatei, datei_stamm;
    Real abtast_frequenz, start_zeit;
    Integer anzahl_werte, anzahl_datenpunkte_pro_kanal, anzahl_messpunkte_pro_kanal;
    Real start_winkel, winkel_bereich;
    Integer matrix_groesse;
};

RunResult run(EvaluationState& s, const RunInputs& inputs, RunView& view)
{
    check_before_run(s);
    store_matrix_size(s);
    if (inputs.samples != nullptr)
        take_given_samples(s, inputs);
    else
        datei_einlesen(s, inputs.file_name, &view);
    view.memo1(anzahl_datenpunkte_pro_kanal_berechnen(
        s, inputs.samples != nullptr ? Channels{true, true, false, false} : inputs.channels));
    if (s.anzahl_datenpunkte_pro_kanal > max_values_per_channel)
        throw AppError(message_text::too_many_values_per_channel);
    view.memo2(anzahl_messpunkte_pro_kanal_berechnen(s));

    const Integer samples_evaluated = s.anzahl_messpunkte_pro_kanal;
    const Integer data_points = s.anzahl_datenpunkte_pro_kanal;
    Integer percent = 0;
    if (evaluated_ratio(samples_evaluated, data_points, percent))
        view.memo3(percent);
    if (samples_evaluated > data_points) {
        view.message(MessageKind::error, message_text::duration_too_long);
        return RunResult::duration_too_long;
    }
    // Without a sample to evaluate the percentages would divide by zero.
    if (samples_evaluated <= 0)
        throw AppError(s.abtast_frequenz.value() <= 0.0L ? message_text::sampling_interval_not_positive
                                                         : message_text::no_samples);

    view.computation_begins();
    try {
        computation(s, inputs, view);
    } catch (...) {
        view.computation_aborted();
        throw;
    }
    view.uncounted_pairs(s.uncounted_pairs);
    view.computation_done();
    return RunResult::completed;
}

}  // namespace

RunResult run_evaluation(EvaluationState& s, const RunInputs& inputs, RunView& view)
{
    const ShownItems shown(s);
    try {
        return run(s, inputs, view);
    } catch (const WorkCancelled&) {
        shown.put_back(s);
        view.run_cancelled();
        return RunResult::cancelled;
    }
}

}  // namespace vordalix
