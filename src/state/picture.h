// SPDX-License-Identifier: MIT
#pragma once
// A picture of the diagram (bitmap or metafile): the state holds one of each, the
// platform takes one for the clipboard; the presentation layer defines the kinds.

namespace vordalix {

class Picture {
public:
    virtual ~Picture() = default;
};

}  // namespace vordalix
