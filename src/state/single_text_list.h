// SPDX-License-Identifier: MIT
#pragma once
// The texts of a short run of Singles, each converted once and then put by its place: a
// density matrix's class values, which stand on every line of a table. A lookup by place
// needs neither a hash nor a comparison, and no other value can take a class value's place.
#include <cstddef>
#include <vector>

#include "state/single_text_cache.h"

namespace vordalix {

class SingleTextList {
public:
    // The texts of value_at(first) .. value_at(last), by convert; empty when last < first.
    template <class ValueAt>
    SingleTextList(SingleConverter convert, int first, int last, ValueAt value_at) : first_(first)
    {
        if (last >= first)
            texts_.reserve(static_cast<std::size_t>(last - first + 1));
        for (int k = first; k <= last; ++k)
            texts_.emplace_back(convert, value_at(k));
    }

    // The text of the value at place k; the texts of the following places follow it, so
    // that a writer walks them with a pointer.
    const KeptSingleText& at(int k) const { return texts_[static_cast<std::size_t>(k - first_)]; }

private:
    int first_;
    std::vector<KeptSingleText> texts_;
};

}  // namespace vordalix
