// SPDX-License-Identifier: MIT
#pragma once
// The rotation of the measured forces into the frame that turns with the cutter.
#include "platform/progress.h"
#include "state/evaluation_state.h"
#include "state/processor_features.h"

namespace vordalix {

// Computes the angles (start_winkel_berechnen), then writes kraftpaare[1..N],
// N = anzahl_messpunkte_pro_kanal: sample k of channel 1 scaled by kx and sample k of
// channel 2 scaled by ky, rotated by the engagement angle of sample k. Each component
// is formed in extended precision and rounded once to Single. With the direction
// "keine" the angles are computed and the pairs stay as they were.
// Raises AppError when N does not fit the pairs or the samples of the first two
// channels (the run never gets there: N is at most the values per channel).
// More pairs than the state's first room grow kraftpaare and report their progress,
// which may cancel the rotation (WorkCancelled).
void daten_sortieren(EvaluationState& s, MillingDirection direction, WorkProgress* progress = nullptr);

// The same rotation of samples held outside the state: channel1[0 .. count − 1] and
// channel2[0 .. count − 1] stand for the first two channels. Raises AppError when N
// exceeds count.
void daten_sortieren(EvaluationState& s, MillingDirection direction, const Single* channel1, const Single* channel2,
                     Integer count, WorkProgress* progress = nullptr);

// Samples of the first two channels held outside the state, as daten_sortieren takes them.
struct GivenChannels {
    const Single* channel1 = nullptr;
    const Single* channel2 = nullptr;
    Integer count = 0;
};

// daten_sortieren, dichte_matrix_beschriften and dichte_matrix_berechnen in one: the
// same angles, labels, counts and uncounted_pairs, the same errors in the same order,
// but each piece of pairs is counted as soon as it is rotated and kept nowhere, so that
// kraftpaare keeps what it held (and needs no room) when a milling direction is ticked.
// The samples are those of the state's channel blocks, or given ones. A rotation that
// fails or is cancelled leaves the matrix partly counted.
void rotate_and_count(EvaluationState& s, MillingDirection direction, const GivenChannels* given,
                      WorkProgress* work_progress, Progress* count_progress);

// The builds of the rotation's block arithmetic: for any processor, with AVX2, with
// AVX-512, all giving the same Singles; the widest the processor runs is taken. Tests
// choose each in turn.
VectorBuildChoice& rotation_build();

}  // namespace vordalix
