// SPDX-License-Identifier: MIT
#pragma once
// The classes of one matrix axis as Single thresholds. A class with the Single value v
// and the Real half width h takes a component p when v − h < p ≤ v + h, both bounds
// formed in extended precision. For a Single p this is exactly a ≤ p ≤ b with
// a = the smallest Single above v − h and b = the largest Single not above v + h, so
// a component can be classed with Single comparisons only.
#include <algorithm>
#include <array>

#include "state/evaluation_state.h"

namespace vordalix {

struct ClassRange {
    Integer first = 0;  // first class index taking the component
    Integer last = -1;  // last one; empty when last < first
};

class ClassAxis {
public:
    static constexpr Integer max_classes = max_matrix_size - 1;

    // values[0 .. count-1]: the class values in the order the caller indexes them.
    ClassAxis(const Single* values, Integer count, Extended half_width);

    Integer count() const { return count_; }

    // Whether class c takes p.
    bool takes(Integer c, Single p) const { return a(c) <= p && p <= b(c); }

    // True when a and b both rise (not strictly) with the class index, as they do for
    // class values from repeated addition of a positive width. Only then is the set of
    // classes taking a value one run of neighbours, found by classes_of().
    bool monotone() const { return monotone_; }

    // For a monotone axis: the classes that take p. Single class values spaced by the
    // Real width can overlap by a rounding step or leave a gap of one, so a value may
    // fall into two neighbouring classes or into none.
    ClassRange classes_of(Single p) const
    {
        // The usual case: the guessed class takes p and its neighbours do not (the
        // sentinels b(−1) = −∞ and a(count) = +∞ stand in for missing neighbours).
        const Integer c = estimate(p);
        if (only(c, p))
            return {c, c};
        return search_classes(p, c);
    }

    // The position of p between the first and the last lower threshold: for classes one
    // width apart, the class of p, give or take one. Branch-free, so that a loop over
    // many components runs several at once.
    Integer estimate(Single p) const
    {
        // NaN and values far outside end up at either end; the check above decides.
        const float x = (p - basis_) * reciprocal_;
        return static_cast<Integer>(std::min(std::max(0.0f, x), highest_));
    }
    // Whether class c, and no other, takes p. The comparisons are combined without
    // branches: in the counting loop each one would be a branch of its own.
    bool only(Integer c, Single p) const { return tiles_ ? only_on<true>(c, p) : only_on<false>(c, p); }
    // The same for an axis known to tile (tiles()) or not, so that a loop over many
    // components asks once: on a tiling axis a class that takes p is the only one.
    template <bool Tiling>
    bool only_on(Integer c, Single p) const
    {
        const unsigned inside = unsigned{a(c) <= p} & unsigned{p <= b(c)};
        if constexpr (Tiling)
            return inside != 0;
        else
            return (inside & unsigned{b(c - 1) < p} & unsigned{p < a(c + 1)}) != 0;
    }
    // Whether each class starts at the Single right after the end of the one before.
    bool tiles() const { return tiles_; }

    // What estimate() computes with, for a loop that estimates many components at once
    // with the same operations: p − basis, times reciprocal, between 0 and highest.
    float basis() const { return basis_; }
    float reciprocal() const { return reciprocal_; }
    float highest() const { return highest_; }
    // The lower and upper thresholds of class c at [c + 1], sentinels at [0] and [count + 1].
    const Single* lower_thresholds() const { return a_.data(); }
    const Single* upper_thresholds() const { return b_.data(); }

private:
    ClassRange search_classes(Single p, Integer start) const;

    Single a(Integer c) const { return a_[static_cast<std::size_t>(c + 1)]; }
    Single b(Integer c) const { return b_[static_cast<std::size_t>(c + 1)]; }

    Integer count_ = 0;
    bool monotone_ = true;
    // The classes tile the axis (each starts at the Single right after the end of the one
    // before): a class that takes p is then the only one.
    bool tiles_ = false;
    float basis_ = 0;
    float reciprocal_ = 0;
    float highest_ = 0;  // count − 1, the highest class index
    // Class c at index c + 1, with a sentinel on either side.
    std::array<Single, max_classes + 2> a_{};
    std::array<Single, max_classes + 2> b_{};
};

// The smallest Single greater than x, and the largest Single not greater than x.
Single smallest_single_above(Extended x);
Single largest_single_up_to(Extended x);

}  // namespace vordalix
