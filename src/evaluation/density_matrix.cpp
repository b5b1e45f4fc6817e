// SPDX-License-Identifier: MIT
#include "evaluation/density_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "evaluation/class_thresholds.h"
#include "evaluation/message_texts.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/processor_features.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace vordalix {

void check_matrix_size(Integer matrix_groesse)
{
    if (!fits_matrices(matrix_groesse))
        throw AppError(message_text::too_many_classes());
}

void dichte_matrix_beschriften(EvaluationState& s)
{
    const Integer n = s.matrix_groesse;
    check_matrix_size(n);
    Real value = s.dichte_min;
    for (Integer i = 2; i <= n; ++i) {
        const Single class_value = store_single(value.value());
        s.dichte_matrix(i, 1) = class_value;
        s.dichte_matrix(1, n - i + 2) = class_value;
        s.dichte_matrix_normiert(i, 1) = class_value;
        s.dichte_matrix_normiert(1, n - i + 2) = class_value;
        value = Real::from(value.value() + s.dichte_schrittweite.value());
    }
}

namespace {

// Cell (class c1 of the first axis, class c2 of the second) is dichte_matrix[c1 + 2, n − c2]:
// the second axis is indexed here with its values rising, as the matrix row 1 falls.
class CellCounter {
public:
    CellCounter(DensityMatrix& m, Integer n) : m_(m), n_(n) {}
    void count_pairs(Integer c1, Integer c2) { m_.row(c1 + 2)[n_ - c2 - 1] += 1.0f; }
    // The cell of classes (c1, c2) is cells()[c1 * row_length() + n − 1 − c2], row 2 being
    // the first: the same cell as count_pairs's.
    Single* cells() { return m_.row(2); }
    static constexpr Integer row_length() { return max_matrix_size; }
    Integer n() const { return n_; }

private:
    DensityMatrix& m_;
    Integer n_;
};

// A pair whose estimated classes do not hold alone, counted in every cell whose classes
// the search finds: 1 when it is counted in none, else 0.
Integer count_searched(ForcePair pair, const ClassAxis& first, const ClassAxis& second, CellCounter& counter)
{
    const ClassRange b1 = first.classes_of(pair.first);
    if (b1.last < b1.first)
        return 1;
    const ClassRange b2 = second.classes_of(pair.second);
    for (Integer d1 = b1.first; d1 <= b1.last; ++d1)
        for (Integer d2 = b2.first; d2 <= b2.last; ++d2)
            counter.count_pairs(d1, d2);
    return b2.last < b2.first ? 1 : 0;
}

// Both count functions return the number of pairs counted in no cell; a pair the fast
// path counts is never one of them, so the tally costs nothing there. Tiling: both axes
// tile, decided once for the whole loop.
template <bool Tiling>
Integer count_monotone(const ForcePair* pairs, Integer N, const ClassAxis& first, const ClassAxis& second,
                       CellCounter& counter)
{
    Integer uncounted = 0;
    // In blocks: first the estimated classes of every pair (a loop the compiler runs
    // several pairs at a time), then the check and the count; a pair whose estimates do
    // not hold alone is classed by the search.
    constexpr Integer block = 256;
    std::array<Integer, block> e1{};
    std::array<Integer, block> e2{};
    for (Integer k0 = 0; k0 < N; k0 += block) {
        const Integer m = std::min(block, N - k0);
        for (Integer i = 0; i < m; ++i) {
            e1[static_cast<std::size_t>(i)] = first.estimate(pairs[k0 + i].first);
            e2[static_cast<std::size_t>(i)] = second.estimate(pairs[k0 + i].second);
        }
        for (Integer i = 0; i < m; ++i) {
            const ForcePair pair = pairs[k0 + i];
            const Integer c1 = e1[static_cast<std::size_t>(i)];
            const Integer c2 = e2[static_cast<std::size_t>(i)];
            if (first.only_on<Tiling>(c1, pair.first) && second.only_on<Tiling>(c2, pair.second)) {
                counter.count_pairs(c1, c2);
                continue;
            }
            uncounted += count_searched(pair, first, second, counter);
        }
    }
    return uncounted;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// GCC 12 takes the undefined first value inside its own AVX-512 intrinsics for a use of an
// uninitialised variable.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// count_monotone<true> sixteen pairs at a time: the estimates, the checks that the
// estimated classes take the components, and the cells' places in vector registers, the
// estimate by estimate()'s own operations (subtract, multiply, clamp, truncate), the checks
// by the same comparisons; then the cells counted one by one. A pair the checks do not pass
// is counted by the search, as there. The counts are the same, added in the same order.
[[gnu::target("avx2,avx512f,avx512bw,avx512vl")]] Integer count_tiling_sixteen_at_once(
    const ForcePair* pairs, Integer N, const ClassAxis& first, const ClassAxis& second, CellCounter& counter)
{
    Integer uncounted = 0;
    const __m512 basis1 = _mm512_set1_ps(first.basis());
    const __m512 reciprocal1 = _mm512_set1_ps(first.reciprocal());
    const __m512 highest1 = _mm512_set1_ps(first.highest());
    const __m512 basis2 = _mm512_set1_ps(second.basis());
    const __m512 reciprocal2 = _mm512_set1_ps(second.reciprocal());
    const __m512 highest2 = _mm512_set1_ps(second.highest());
    const __m512 zero = _mm512_setzero_ps();
    // The thresholds of class c at [c + 1].
    const float* const a1 = first.lower_thresholds() + 1;
    const float* const b1 = first.upper_thresholds() + 1;
    const float* const a2 = second.lower_thresholds() + 1;
    const float* const b2 = second.upper_thresholds() + 1;
    // The even and the odd floats of two registers: the first and the second components.
    const __m512i evens = _mm512_set_epi32(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i odds = _mm512_set_epi32(31, 29, 27, 25, 23, 21, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1);
    const __m512i row = _mm512_set1_epi32(static_cast<int>(CellCounter::row_length()));
    const __m512i last = _mm512_set1_epi32(static_cast<int>(counter.n() - 1));
    Single* const cells = counter.cells();
    alignas(64) std::int32_t place[16];
    for (Integer k0 = 0; k0 < N; k0 += 16) {
        const Integer m = std::min<Integer>(16, N - k0);
        const auto* const floats = reinterpret_cast<const float*>(pairs + k0);
        const __mmask16 low = static_cast<__mmask16>(m >= 8 ? 0xFFFF : (1u << (2 * m)) - 1);
        const __mmask16 high = static_cast<__mmask16>(m <= 8 ? 0 : (1u << (2 * (m - 8))) - 1);
        const __m512 v0 = _mm512_maskz_loadu_ps(low, floats);
        const __m512 v1 = _mm512_maskz_loadu_ps(high, floats + 16);
        const __m512 p1 = _mm512_permutex2var_ps(v0, evens, v1);
        const __m512 p2 = _mm512_permutex2var_ps(v0, odds, v1);
        // std::min(std::max(0, x), highest): the max takes 0 for a NaN, as std::max does.
        const __m512 x1 = _mm512_min_ps(_mm512_max_ps(_mm512_mul_ps(_mm512_sub_ps(p1, basis1), reciprocal1), zero),
                                        highest1);
        const __m512 x2 = _mm512_min_ps(_mm512_max_ps(_mm512_mul_ps(_mm512_sub_ps(p2, basis2), reciprocal2), zero),
                                        highest2);
        const __m512i c1 = _mm512_cvttps_epi32(x1);
        const __m512i c2 = _mm512_cvttps_epi32(x2);
        const __mmask16 lanes = static_cast<__mmask16>((1u << m) - 1);
        const __mmask16 taken = _mm512_mask_cmp_ps_mask(lanes, _mm512_i32gather_ps(c1, a1, 4), p1, _CMP_LE_OQ)
                                & _mm512_cmp_ps_mask(p1, _mm512_i32gather_ps(c1, b1, 4), _CMP_LE_OQ)
                                & _mm512_cmp_ps_mask(_mm512_i32gather_ps(c2, a2, 4), p2, _CMP_LE_OQ)
                                & _mm512_cmp_ps_mask(p2, _mm512_i32gather_ps(c2, b2, 4), _CMP_LE_OQ);
        _mm512_store_si512(place, _mm512_add_epi32(_mm512_mullo_epi32(c1, row), _mm512_sub_epi32(last, c2)));
        if (taken == lanes) {
            for (Integer i = 0; i < m; ++i)
                cells[place[i]] += 1.0f;
            continue;
        }
        for (Integer i = 0; i < m; ++i) {
            if ((taken >> i) & 1u)
                cells[place[i]] += 1.0f;
            else
                uncounted += count_searched(pairs[k0 + i], first, second, counter);
        }
    }
    return uncounted;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

// Class values that do not rise with the index (a negative class width, or labels
// written by hand) are tested class by class; the result is the same.
Integer count_singly(const ForcePair* pairs, Integer N, const ClassAxis& first, const ClassAxis& second,
                     CellCounter& counter)
{
    Integer uncounted = 0;
    std::array<Integer, ClassAxis::max_classes> hits{};
    for (Integer k = 0; k < N; ++k) {
        const ForcePair pair = pairs[k];
        std::size_t hit_count = 0;
        for (Integer c2 = 0; c2 < second.count(); ++c2)
            if (second.takes(c2, pair.second))
                hits[hit_count++] = c2;
        bool counted = false;
        for (Integer c1 = 0; c1 < first.count() && hit_count != 0; ++c1) {
            if (!first.takes(c1, pair.first))
                continue;
            counted = true;
            for (std::size_t t = 0; t < hit_count; ++t)
                counter.count_pairs(c1, hits[t]);
        }
        uncounted += !counted;
    }
    return uncounted;
}

// The axes of both components, read from the labelled matrix: each indexed by class
// c = 0 .. n − 2 with its values rising, the first axis column 1 from the top, the
// second axis row 1 from the right.
struct CountAxes {
    CountAxes(const EvaluationState& s, Integer n, Extended h)
        : values1(axis_values(s, n, true)),
          values2(axis_values(s, n, false)),
          first(values1.data(), n - 1, h),
          second(values2.data(), n - 1, h)
    {}

    static std::array<Single, ClassAxis::max_classes> axis_values(const EvaluationState& s, Integer n, bool first_axis)
    {
        std::array<Single, ClassAxis::max_classes> values{};
        for (Integer c = 0; c < n - 1; ++c)
            values[static_cast<std::size_t>(c)] = first_axis ? s.dichte_matrix(c + 2, 1) : s.dichte_matrix(1, n - c);
        return values;
    }

    std::array<Single, ClassAxis::max_classes> values1;
    std::array<Single, ClassAxis::max_classes> values2;
    ClassAxis first;
    ClassAxis second;
};

}  // namespace

// The counting state between its start and its end: the axes and the cells, the pairs
// added a piece at a time.
struct PairCount::Counting {
    Counting(EvaluationState& s, Integer n, Extended h) : axes(s, n, h), cells(s.dichte_matrix, n) {}
    CountAxes axes;
    CellCounter cells;
};

PairCount::PairCount(EvaluationState& s, Progress* progress) : s_(s), progress_(progress)
{
    const Integer n = s.matrix_groesse;
    check_matrix_size(n);
    const Real h = Real::from(s.dichte_schrittweite.value() * 0.5L);
    // Without a class every pair goes uncounted.
    if (n < 2)
        return;
    for (Integer i = 2; i <= n; ++i) {
        Single* line = s.dichte_matrix.row(i);
        for (Integer j = 2; j <= n; ++j)
            line[j - 1] = 0.0f;
    }
    counting_ = std::make_unique<Counting>(s, n, h.value());
}

PairCount::~PairCount() = default;

void PairCount::add(const ForcePair* pairs, Integer count)
{
    if (!counting_) {
        uncounted_ += count;
        return;
    }
    // A count never exceeds the pairs, at most 2^24, so adding 1 to a Single cell is exact.
    const ClassAxis& first = counting_->axes.first;
    const ClassAxis& second = counting_->axes.second;
    CellCounter& cells = counting_->cells;
    if (!first.monotone() || !second.monotone())
        uncounted_ += count_singly(pairs, count, first, second, cells);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    else if (first.tiles() && second.tiles() && count_build().build() == VectorBuild::avx512)
        uncounted_ += count_tiling_sixteen_at_once(pairs, count, first, second, cells);
#endif
    else if (first.tiles() && second.tiles())
        uncounted_ += count_monotone<true>(pairs, count, first, second, cells);
    else
        uncounted_ += count_monotone<false>(pairs, count, first, second, cells);
}

void PairCount::finish()
{
    const Integer n = s_.matrix_groesse;
    if (progress_ != nullptr) {
        progress_->start(n);
        for (Integer i = 2; i <= n; ++i)
            progress_->step();
    }
    s_.uncounted_pairs = uncounted_;
}

VectorBuildChoice& count_build()
{
    static VectorBuildChoice choice(false, true);
    return choice;
}

void dichte_matrix_berechnen(EvaluationState& s, Progress* progress)
{
    check_matrix_size(s.matrix_groesse);
    const Integer N = s.anzahl_messpunkte_pro_kanal;
    if (N > max_force_pairs)
        throw AppError(message_text::too_many_force_pairs());
    // Pairs the rotation did not write (no milling direction) read as before: 0 in new room.
    s.kraftpaare.grow_to(N);
    PairCount count(s, progress);
    if (N > 0)
        count.add(s.kraftpaare.begin(), N);
    count.finish();
}

void dichte_matrix_normieren(EvaluationState& s)
{
    const Integer n = s.matrix_groesse;
    check_matrix_size(n);
    const auto N = static_cast<Extended>(s.anzahl_messpunkte_pro_kanal);
    const auto percent_of = [N](Single count) {
        const Extended x = checked_div(static_cast<Extended>(count) * 100.0L, N) * 100.0L;
        return store_single(static_cast<Extended>(trunc_integer(x)) * 0.01L);
    };
    // The percentage depends on the count alone, and the counts are whole numbers, none
    // above the number of pairs: those below small_counts are computed once up front,
    // and each cell then takes its percentage from the table without a branch. A cell
    // that holds anything else is computed on its own. N = 0 fails at the first cell.
    constexpr std::size_t small_counts = 256;
    if (n >= 2 && N == 0)
        percent_of(s.dichte_matrix(2, 2));
    std::array<Single, small_counts> known{};
    const auto known_counts = std::min(small_counts, static_cast<std::size_t>(s.anzahl_messpunkte_pro_kanal) + 1);
    for (std::size_t k = 0; k < known_counts; ++k)
        known[k] = percent_of(static_cast<Single>(k));
    const auto limit = static_cast<Single>(known_counts);
    // Whether the count c has its percentage in the table, at k (else k is 0); without a
    // branch.
    const auto in_table = [limit](Single c, std::size_t& k) {
        const bool in_range = (c >= 0.0f) & (c < limit);
        k = static_cast<std::size_t>(in_range ? static_cast<int>(c) : 0);
        return in_range & (static_cast<Single>(k) == c);
    };
    for (Integer i = 2; i <= n; ++i) {
        const Single* count = s.dichte_matrix.row(i);
        Single* percent = s.dichte_matrix_normiert.row(i);
        bool others = false;
        const auto take = [&](Integer j) {
            std::size_t k = 0;
            others |= !in_table(count[j - 1], k);
            percent[j - 1] = known[k];
        };
        // Four cells at a time where all four are empty, as most of a matrix is.
        Integer j = 2;
        for (; j + 3 <= n; j += 4) {
            std::uint64_t cells[2];
            std::memcpy(cells, count + (j - 1), sizeof cells);
            if ((cells[0] | cells[1]) == 0) {
                std::fill_n(percent + (j - 1), 4, known[0]);
                continue;
            }
            for (Integer t = j; t < j + 4; ++t)
                take(t);
        }
        for (; j <= n; ++j)
            take(j);
        if (!others)
            continue;
        for (Integer t = 2; t <= n; ++t) {
            std::size_t k = 0;
            if (!in_table(count[t - 1], k))
                percent[t - 1] = percent_of(count[t - 1]);
        }
    }
}

}  // namespace vordalix
