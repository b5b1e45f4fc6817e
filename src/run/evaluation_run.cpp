// SPDX-License-Identifier: MIT
#include "run/evaluation_run.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "evaluation/density_matrix.h"
#include "evaluation/engagement_angle.h"
#include "evaluation/force_rotation.h"
#include "import/measurement_file.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"

namespace vordalix {

namespace {

// Refuses, before anything is read or written, what would end the run later or give no
// result: an empty or reversed range and more classes than the matrices hold.
void check_classes(const EvaluationState& s)
{
    if (s.dichte_min.value() > s.dichte_max.value())
        throw AppError(message_text::reversed_range(), ErrorKind::refused);
    if (s.dichte_schrittweite.value() < 0.0L)
        throw AppError(message_text::negative_width(), ErrorKind::refused);
    if (!fits_matrices(matrix_quotient(s.dichte_min, s.dichte_max, s.dichte_schrittweite)))
        throw AppError(message_text::too_many_classes(), ErrorKind::refused);
}

// Refuses a cutter geometry the angle would divide by. It is tested where the rotation
// would fail, after the counts are shown and the duration is tested, so that the result
// fields show the file's counts with the refusal.
void check_geometry(const EvaluationState& s)
{
    const Real DB = diameter_in_metres(s.bohrungsdurchmesser);
    const Real DF = diameter_in_metres(s.fraeserdurchmesser);
    if (DF.value() == 0.0L)
        throw AppError(message_text::zero_cutter(), ErrorKind::refused);
    if (DB.value() == DF.value())
        throw AppError(message_text::equal_diameters(), ErrorKind::refused);
}

Integer channel_count(const Channels& k) { return 2 + (k.channel3 ? 1 : 0) + (k.channel4 ? 1 : 0); }

// The ratio of evaluated to recorded samples in percent: the product as an Integer, the
// quotient in extended precision. The product is formed exactly; a ratio beyond the
// Integer range (a duration far beyond the file) is not shown, since the duration test
// that follows refuses it anyway. A file with fewer values than channels gives no sample
// per channel, and the quotient then divides by zero: the error says that cause.
std::optional<Integer> evaluated_ratio(const EvaluationState& s, const Channels& channels)
{
    const Integer samples_evaluated = s.anzahl_messpunkte_pro_kanal;
    const Integer data_points = s.anzahl_datenpunkte_pro_kanal;
    const auto product = static_cast<std::int64_t>(samples_evaluated) * 100;
    Extended r = 0;
    try {
        r = checked_div(static_cast<Extended>(product), static_cast<Extended>(data_points));
    } catch (const AppError& e) {
        if (data_points != 0)
            throw;
        throw AppError(explained_too_few_values(e.what(), s.anzahl_werte, channel_count(channels)), e.kind());
    }
    if (!(r > static_cast<Extended>(std::numeric_limits<Integer>::min()) - 1.0L
          && r < static_cast<Extended>(std::numeric_limits<Integer>::max()) + 1.0L))
        return std::nullopt;
    return trunc_integer(r);
}

// The given samples in place of a file: the header's items as the reader writes them,
// and the count of two channels' values.
void take_given_samples(EvaluationState& s, const RunInputs& inputs)
{
    const GivenSamples& g = *inputs.samples;
    if (g.count < 0 || g.count > max_values_per_channel)
        throw AppError(message_text::too_many_values_per_channel(), ErrorKind::refused);
    take_measurement_file_name(s, inputs.file_name);
    s.abtast_frequenz = g.abtast_frequenz;
    s.start_zeit = g.start_zeit;
    s.anzahl_werte = 2 * g.count;
}

void computation(EvaluationState& s, const RunInputs& inputs, RunEvents& events)
{
    if (!inputs.keep_pairs) {
        GivenChannels given;
        if (inputs.samples != nullptr)
            given = GivenChannels{inputs.samples->channel1, inputs.samples->channel2, inputs.samples->count};
        rotate_and_count(s, inputs.direction, inputs.samples != nullptr ? &given : nullptr, &events, &events);
        dichte_matrix_normieren(s);
        graustufen_berechnen(s);
        return;
    }
    if (inputs.samples != nullptr) {
        const GivenSamples& g = *inputs.samples;
        daten_sortieren(s, inputs.direction, g.channel1, g.channel2, g.count, &events);
    } else {
        daten_sortieren(s, inputs.direction, &events);
    }
    dichte_matrix_beschriften(s);
    dichte_matrix_berechnen(s, &events);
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

// The run up to its result; the counts go into the outcome as they are reached.
RunResult run(EvaluationState& s, const RunInputs& inputs, RunEvents& events, RunOutcome& outcome)
{
    check_classes(s);
    store_matrix_size(s);
    if (inputs.samples != nullptr)
        take_given_samples(s, inputs);
    else
        datei_einlesen(s, inputs.file_name, &events);
    const Channels channels = inputs.samples != nullptr ? Channels{true, true, false, false} : inputs.channels;
    outcome.counts.points_per_channel = anzahl_datenpunkte_pro_kanal_berechnen(s, channels);
    if (s.anzahl_datenpunkte_pro_kanal > max_values_per_channel)
        throw AppError(message_text::too_many_values_per_channel(), ErrorKind::refused);
    outcome.counts.evaluated_points = anzahl_messpunkte_pro_kanal_berechnen(s);
    outcome.counts.ratio = evaluated_ratio(s, channels);

    const Integer samples_evaluated = s.anzahl_messpunkte_pro_kanal;
    if (samples_evaluated > s.anzahl_datenpunkte_pro_kanal) {
        outcome.refusal = RunRefusal{ErrorKind::refused, message_text::duration_too_long()};
        return RunResult::duration_too_long;
    }
    check_geometry(s);
    // Without a sample to evaluate the percentages would divide by zero.
    if (samples_evaluated <= 0)
        throw AppError(s.abtast_frequenz.value() <= 0.0L ? message_text::sampling_interval_not_positive()
                                                         : message_text::no_samples(),
                       ErrorKind::refused);

    events.computation_begins(outcome.counts);
    try {
        computation(s, inputs, events);
    } catch (...) {
        events.computation_done(false);
        throw;
    }
    outcome.uncounted_pairs = s.uncounted_pairs;
    events.computation_done(true);
    return RunResult::completed;
}

}  // namespace

RunOutcome run_evaluation(EvaluationState& s, const RunInputs& inputs, RunEvents& events)
{
    // The pictures of the last result go before anything else, however the run ends.
    s.diagramm_bitmap.reset();
    s.diagramm_metafile.reset();
    if (inputs.parameters != nullptr)
        take_parameters(s, *inputs.parameters);
    const ShownItems shown(s);
    RunOutcome outcome;
    try {
        outcome.result = run(s, inputs, events, outcome);
    } catch (const WorkCancelled&) {
        shown.put_back(s);
        outcome = RunOutcome{};
        outcome.result = RunResult::cancelled;
    } catch (const IoError& e) {
        outcome.result = RunResult::failed;
        outcome.refusal = RunRefusal{e.kind(), e.what(), e.number(), e.system_errno()};
    } catch (const AppError& e) {
        outcome.result = RunResult::failed;
        outcome.refusal = RunRefusal{e.kind(), e.what()};
    }
    outcome.dichte_matrix = &s.dichte_matrix;
    outcome.dichte_matrix_normiert = &s.dichte_matrix_normiert;
    outcome.extent = matrix_extent(s.matrix_groesse);
    return outcome;
}

}  // namespace vordalix
