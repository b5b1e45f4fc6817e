// SPDX-License-Identifier: MIT
#include "evaluation/force_rotation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "evaluation/density_matrix.h"
#include "evaluation/engagement_angle.h"
#include "evaluation/message_texts.h"
#include "evaluation/single_rounding.h"
#include "evaluation/sine_cosine.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/processor_features.h"

namespace vordalix {

namespace {

void check_channel_blocks(const EvaluationState& s, Integer N)
{
    const auto d = static_cast<long long>(s.anzahl_datenpunkte_pro_kanal);
    if (N > max_force_pairs || d < 0 || d + N > s.messwerte.size())
        throw AppError(message_text::channel_blocks_mismatch());
}

// The rounding to Single, with the overflow error raised by store_single.
inline Single as_single(Extended x)
{
    const auto f = static_cast<Single>(x);
    return std::isfinite(f) ? f : store_single(x);
}

// How far the components of the fast route may be from those of the exact route, per
// newton of |X| + |Y|, for angles formed from values of at most M rad (|start_winkel| +
// |winkel_bereich|): the exact route's sine and cosine are off by less than 2^−49 (the
// x87 reduction with its 66-bit π below 65536 rad, the library's above); the fast route's
// table and double arithmetic by a few units of 2^−53, its angle steps by less than 2^−48
// (differences below 16 rad). Each angle of the exact route is rounded three times in
// extended precision, each time by at most 2^−64·M, so the angle differences the fast
// route takes as exact are off by at most 6·2^−64·M. The bound is rotation_error plus
// 8·2^−64·M: 2^−40 leaves a wide margin for the rest.
constexpr double rotation_error = 0x1p-40;
constexpr double angle_rounding_error = 8 * 0x1p-64;
// Beyond this M the angle term alone would send most samples to the exact route.
constexpr Extended fast_route_angles = 0x1p32L;
constexpr double fast_route_spread = 16.0;

// The pairs go into kraftpaare.
struct KeptPairs {
    EvaluationState& s;
    ForcePair* block(Integer k0, Integer) { return &s.kraftpaare[k0]; }
    void done(Integer, Integer) {}
};

// The pairs go a piece at a time into a count, and nowhere else.
struct CountedPairs {
    static constexpr Integer piece = 4096;  // a multiple of the rotation's block
    explicit CountedPairs(PairCount& c) : count(c) {}
    PairCount& count;
    ForcePair pairs[piece];
    Integer filled = 0;
    ForcePair* block(Integer k0, Integer) { return pairs + (k0 - 1) % piece; }
    void done(Integer k0, Integer count_in_block)
    {
        filled = (k0 - 1) % piece + count_in_block;
        if (filled == piece)
            flush();
    }
    void flush()
    {
        count.add(pairs, filled);
        filled = 0;
    }
};

// The rotation of the first N samples of the two channels, channel1[k − 1] and
// channel2[k − 1] for sample k, block after block into the sink: pairs k0 .. k0 + m − 1
// into sink.block(k0, m), then sink.done(k0, m).
template <class Sink>
[[gnu::always_inline]] inline void rotate_blocks(EvaluationState& s, MillingDirection direction, const Single* channel1,
                                                 const Single* channel2, WorkProgress* progress, Sink& sink)
{
    const Integer N = s.anzahl_messpunkte_pro_kanal;

    const Extended start_winkel = s.start_winkel.value();
    const Extended winkel_bereich = s.winkel_bereich.value();
    const auto kx = static_cast<Extended>(s.kx);
    const auto ky = static_cast<Extended>(s.ky);
    const bool up_milling = direction == MillingDirection::up_milling;

    // The angle of sample k is formed afresh from the Reals, never accumulated.
    const auto angle = [&](Integer k) {
        return winkel_bereich * static_cast<Extended>(k - 1) / static_cast<Extended>(N) + start_winkel;
    };
    // The exact route: sine and cosine of the sample's own angle.
    const auto rotate_exactly = [&](Integer k, ForcePair& pair) {
        const Extended X = kx * static_cast<Extended>(channel1[k - 1]);
        const Extended Y = ky * static_cast<Extended>(channel2[k - 1]);
        const SinCos w = sin_cos(angle(k));
        if (up_milling) {
            pair.first = as_single(X * w.sin - Y * w.cos);
            pair.second = as_single(X * w.cos + Y * w.sin);
        } else {
            pair.first = as_single(-X * w.sin - Y * w.cos);
            pair.second = as_single(X * w.cos - Y * w.sin);
        }
    };

    // The fast route gives the same Singles: sine and cosine of the first angle of each
    // block of 256 samples (64 where 256 steps span more than fast_route_spread) exactly,
    // those of the others in double precision by the addition theorem from it and a table
    // of the sine and cosine of j angle steps, j = 0 .. block − 1 (each j·step exact in
    // extended precision). Each component is rounded to Single only where every value
    // within the error bound rounds alike; otherwise that sample takes the exact route,
    // and so does every sample when the angles are formed from values beyond the bound.
    constexpr Integer longest_block = 256;
    const double step = static_cast<double>(winkel_bereich) / static_cast<double>(N);
    const Integer block = std::fabs(step) * (longest_block - 1) <= fast_route_spread ? longest_block : 64;
    double table_sin[longest_block];
    double table_cos[longest_block];
    for (Integer j = 0; j < block; ++j) {
        const SinCos w = sin_cos(static_cast<Extended>(step) * static_cast<Extended>(j));
        table_sin[j] = static_cast<double>(w.sin);
        table_cos[j] = static_cast<double>(w.cos);
    }
    const Extended angle_magnitude = std::fabs(start_winkel) + std::fabs(winkel_bereich);
    const bool fast = std::fabs(step) * (block - 1) <= fast_route_spread && angle_magnitude < fast_route_angles;
    const double error_per_newton = rotation_error + angle_rounding_error * static_cast<double>(angle_magnitude);
    const double sign = up_milling ? 1.0 : -1.0;
    const auto gain_x = static_cast<double>(s.kx);
    const auto gain_y = static_cast<double>(s.ky);  // of X·sin in the first component, of Y·sin in the second
    // A long recording is rotated in strides, each followed by a report of progress.
    const WorkReporter reporter(progress, WorkStage::rotating, N);
    const bool long_work = N > initial_pairs;
    for (Integer k0 = 1; k0 <= N; k0 += block) {
        const Integer k_end = std::min(N, k0 + block - 1);
        ForcePair* const pairs = sink.block(k0, k_end - k0 + 1);
        if (!fast) {
            for (Integer k = k0; k <= k_end; ++k) {
                if (long_work && k % WorkReporter::stride == 0)
                    reporter.report(k);
                rotate_exactly(k, pairs[k - k0]);
            }
            sink.done(k0, k_end - k0 + 1);
            continue;
        }
        // The strides are multiples of the block, so a report falls on a block's last
        // sample; it is made before the block is rotated.
        if (long_work && (k_end / WorkReporter::stride) != ((k0 - 1) / WorkReporter::stride))
            reporter.report(k_end / WorkReporter::stride * WorkReporter::stride);
        const SinCos w0 = sin_cos(angle(k0));
        const auto sin0 = static_cast<double>(w0.sin);
        const auto cos0 = static_cast<double>(w0.cos);
        // The sign of the milling direction on the sine of every angle: exact, so that
        // x · (sign · sin φ) is sign · x · sin φ to the bit.
        const double signed_sin0 = sign * sin0;
        const double signed_cos0 = sign * cos0;
        // First the whole block in double, free of branches, each pair stored; then the
        // samples whose Singles are not sure are rotated exactly over their pairs.
        const auto count = static_cast<std::size_t>(k_end - k0 + 1);
        const Single* const x_values = channel1 + (k0 - 1);
        const Single* const y_values = channel2 + (k0 - 1);
        bool sure[longest_block];
        unsigned unsure = 0;
        for (std::size_t j = 0; j < count; ++j) {
            const double signed_sin_phi = signed_sin0 * table_cos[j] + signed_cos0 * table_sin[j];
            const double cos_phi = cos0 * table_cos[j] - sin0 * table_sin[j];
            // A Single times a gain, within a unit of 2^−53 of its size.
            const double x = gain_x * static_cast<double>(x_values[j]);
            const double y = gain_y * static_cast<double>(y_values[j]);
            const double first = x * signed_sin_phi - y * cos_phi;
            const double second = x * cos_phi + y * signed_sin_phi;
            const double e = (std::fabs(x) + std::fabs(y)) * error_per_newton;
            const auto f1 = static_cast<Single>(first);
            const auto f2 = static_cast<Single>(second);
            pairs[j] = ForcePair{f1, f2};
            // A zero takes the exact route too: the sign of a zero follows the exact
            // route's signs of sine and cosine.
            const bool first_sure = bounds_round_alike(first, e, f1);
            const bool second_sure = bounds_round_alike(second, e, f2);
            sure[j] = (f1 != 0.0f) & (f2 != 0.0f) & first_sure & second_sure;
            unsure |= !sure[j];
        }
        if (unsure != 0)
            for (std::size_t j = 0; j < count; ++j)
                if (!sure[j])
                    rotate_exactly(k0 + static_cast<Integer>(j), pairs[j]);
        sink.done(k0, k_end - k0 + 1);
    }
}

// The rotation built three times: for any processor, and with the wider vector registers
// of AVX2 and of AVX-512, which the block's double arithmetic fills four and eight samples
// at a time. All do the same operations in the same order (no fused multiply-add), so all
// give the same Singles.
template <class Sink>
[[gnu::noinline]] void rotate_narrow(EvaluationState& s, MillingDirection direction, const Single* channel1,
                                     const Single* channel2, WorkProgress* progress, Sink& sink)
{
    rotate_blocks(s, direction, channel1, channel2, progress, sink);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
template <class Sink>
[[gnu::noinline, gnu::target("avx2")]] void rotate_wide(EvaluationState& s, MillingDirection direction,
                                                        const Single* channel1, const Single* channel2,
                                                        WorkProgress* progress, Sink& sink)
{
    rotate_blocks(s, direction, channel1, channel2, progress, sink);
}

template <class Sink>
[[gnu::noinline, gnu::target("avx2,avx512f,avx512bw,avx512vl")]] void rotate_widest(EvaluationState& s,
                                                                                    MillingDirection direction,
                                                                                    const Single* channel1,
                                                                                    const Single* channel2,
                                                                                    WorkProgress* progress, Sink& sink)
{
    rotate_blocks(s, direction, channel1, channel2, progress, sink);
}

#endif

template <class Sink>
void rotate(EvaluationState& s, MillingDirection direction, const Single* channel1, const Single* channel2,
            WorkProgress* progress, Sink& sink)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    const VectorBuild vectors = rotation_build().build();
    if (vectors == VectorBuild::avx512) {
        rotate_widest(s, direction, channel1, channel2, progress, sink);
        return;
    }
    if (vectors == VectorBuild::avx2) {
        rotate_wide(s, direction, channel1, channel2, progress, sink);
        return;
    }
#endif
    rotate_narrow(s, direction, channel1, channel2, progress, sink);
}

void rotate_into_pairs(EvaluationState& s, MillingDirection direction, const Single* channel1, const Single* channel2,
                       WorkProgress* progress)
{
    s.kraftpaare.grow_to(s.anzahl_messpunkte_pro_kanal);
    KeptPairs sink{s};
    rotate(s, direction, channel1, channel2, progress, sink);
}

}  // namespace

VectorBuildChoice& rotation_build()
{
    static VectorBuildChoice choice(true, true);
    return choice;
}

void daten_sortieren(EvaluationState& s, MillingDirection direction, WorkProgress* progress)
{
    start_winkel_berechnen(s);
    if (direction == MillingDirection::none || s.anzahl_messpunkte_pro_kanal <= 0)
        return;
    check_channel_blocks(s, s.anzahl_messpunkte_pro_kanal);
    const Single* const values = s.messwerte.begin();
    rotate_into_pairs(s, direction, values, values + s.anzahl_datenpunkte_pro_kanal, progress);
}

void daten_sortieren(EvaluationState& s, MillingDirection direction, const Single* channel1, const Single* channel2,
                     Integer count, WorkProgress* progress)
{
    start_winkel_berechnen(s);
    if (direction == MillingDirection::none || s.anzahl_messpunkte_pro_kanal <= 0)
        return;
    if (s.anzahl_messpunkte_pro_kanal > std::min(count, max_force_pairs))
        throw AppError(message_text::channel_blocks_mismatch());
    rotate_into_pairs(s, direction, channel1, channel2, progress);
}

void rotate_and_count(EvaluationState& s, MillingDirection direction, const GivenChannels* given,
                      WorkProgress* work_progress, Progress* count_progress)
{
    const Integer N = s.anzahl_messpunkte_pro_kanal;
    // Without pairs to make, the pairs kraftpaare holds are counted, as the run counts them.
    if (direction == MillingDirection::none || N <= 0) {
        if (given != nullptr)
            daten_sortieren(s, direction, given->channel1, given->channel2, given->count, work_progress);
        else
            daten_sortieren(s, direction, work_progress);
        dichte_matrix_beschriften(s);
        dichte_matrix_berechnen(s, count_progress);
        return;
    }
    // The labels come before the rotation here; labels that fail fail after the
    // rotation, as in the run.
    start_winkel_berechnen(s);
    try {
        dichte_matrix_beschriften(s);
    } catch (const AppError&) {
        if (given != nullptr)
            daten_sortieren(s, direction, given->channel1, given->channel2, given->count, work_progress);
        else
            daten_sortieren(s, direction, work_progress);
        throw;
    }
    const Single* channel1 = nullptr;
    const Single* channel2 = nullptr;
    if (given != nullptr) {
        if (N > std::min(given->count, max_force_pairs))
            throw AppError(message_text::channel_blocks_mismatch());
        channel1 = given->channel1;
        channel2 = given->channel2;
    } else {
        check_channel_blocks(s, N);
        channel1 = s.messwerte.begin();
        channel2 = channel1 + s.anzahl_datenpunkte_pro_kanal;
    }
    PairCount count(s, count_progress);
    const auto sink = std::make_unique<CountedPairs>(count);
    rotate(s, direction, channel1, channel2, work_progress, *sink);
    if (sink->filled != 0)
        sink->flush();
    count.finish();
}

}  // namespace vordalix
