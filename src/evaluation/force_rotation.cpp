#include "evaluation/force_rotation.h"

#include <cmath>

#include "evaluation/engagement_angle.h"
#include "evaluation/sine_cosine.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"

namespace vordalix {

namespace {

void check_channel_blocks(const EvaluationState& s, Integer N)
{
    const auto d = static_cast<long long>(s.anzahl_datenpunkte_pro_kanal);
    if (N > max_kraftpaare || d < 0 || d + N > s.messwerte.size())
        throw AppError("Die Zahl der auszuwertenden Meßpunkte paßt nicht zu den Meßwerten der Kanäle 1 und 2");
}

// The rounding to Single, with the overflow error raised by store_single.
inline Single als_single(Extended x)
{
    const auto f = static_cast<Single>(x);
    return std::isfinite(f) ? f : store_single(x);
}

}  // namespace

void daten_sortieren(EvaluationState& s, MillingDirection direction, WorkProgress* progress)
{
    start_winkel_berechnen(s);
    if (direction == MillingDirection::none)
        return;

    const Integer N = s.anzahl_messpunkte_pro_kanal;
    if (N <= 0)
        return;
    check_channel_blocks(s, N);
    s.kraftpaare.grow_to(N);

    const Integer d = s.anzahl_datenpunkte_pro_kanal;
    const Extended start_winkel = s.start_winkel.value();
    const Extended winkel_bereich = s.winkel_bereich.value();
    const auto kx = static_cast<Extended>(s.kx);
    const auto ky = static_cast<Extended>(s.ky);
    const bool up_milling = direction == MillingDirection::up_milling;

    // A long recording is rotated in strides, each followed by a report of progress.
    const WorkReporter reporter(progress, WorkStage::rotating, N);
    const bool long_work = N > initial_pairs;
    for (Integer k = 1; k <= N; ++k) {
        if (long_work && k % WorkReporter::stride == 0)
            reporter.report(k);
        // The angle of sample k is formed afresh from the Reals, never accumulated.
        const Extended phi =
            winkel_bereich * static_cast<Extended>(k - 1) / static_cast<Extended>(N) + start_winkel;
        const Extended X = kx * static_cast<Extended>(s.messwerte[k]);
        const Extended Y = ky * static_cast<Extended>(s.messwerte[d + k]);
        const SinCos w = sin_cos(phi);
        ForcePair& pair = s.kraftpaare[k];
        if (up_milling) {
            pair.first = als_single(X * w.sin - Y * w.cos);
            pair.second = als_single(X * w.cos + Y * w.sin);
        } else {
            pair.first = als_single(-X * w.sin - Y * w.cos);
            pair.second = als_single(X * w.cos - Y * w.sin);
        }
    }
}

}  // namespace vordalix
