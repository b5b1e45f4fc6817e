#pragma once
// The classes of one matrix axis as Single thresholds. A class with the Single value v
// and the Real half width h takes a component p when v − h < p ≤ v + h, both bounds
// formed in extended precision. For a Single p this is exactly a ≤ p ≤ b with
// a = the smallest Single above v − h and b = the largest Single not above v + h, so
// a component can be classed with Single comparisons only.
#include <array>

#include "state/evaluation_state.h"

namespace vordalix {

struct KlassenBereich {
    Integer erste = 0;  // first class index taking the component
    Integer letzte = -1;  // last one; empty when letzte < erste
};

class KlassenAchse {
public:
    static constexpr Integer max_klassen = max_matrix_groesse - 1;

    // werte[0 .. anzahl-1]: the class values in the order the caller indexes them.
    KlassenAchse(const Single* werte, Integer anzahl, Extended halbe_breite);

    Integer anzahl() const { return anzahl_; }
    Single untergrenze(Integer c) const { return a_[static_cast<std::size_t>(c)]; }
    Single obergrenze(Integer c) const { return b_[static_cast<std::size_t>(c)]; }

    // Whether class c takes p.
    bool nimmt(Integer c, Single p) const
    {
        const auto k = static_cast<std::size_t>(c);
        return a_[k] <= p && p <= b_[k];
    }

    // True when a and b both rise (not strictly) with the class index, as they do for
    // class values from repeated addition of a positive width. Only then is the set of
    // classes taking a value one run of neighbours, found by klassen().
    bool monoton() const { return monoton_; }

    // For a monotone axis: the classes that take p. Single class values spaced by the
    // Real width can overlap by a rounding step or leave a gap of one, so a value may
    // fall into two neighbouring classes or into none.
    KlassenBereich klassen(Single p) const;

    Integer anzahl_ = 0;
    bool monoton_ = true;
    double basis_ = 0;      // lower threshold of the first class
    double kehrwert_ = 0;   // classes per unit, for the first guess of the index
    std::array<Single, max_klassen> a_{};
    std::array<Single, max_klassen> b_{};
};

// The smallest Single greater than x, and the largest Single not greater than x.
Single kleinster_single_ueber(Extended x);
Single groesster_single_bis(Extended x);

}  // namespace vordalix
