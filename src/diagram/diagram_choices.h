// SPDX-License-Identifier: MIT
#pragma once
// The number of grey levels as the diagram page's list (ComboBox3) gives it. The list
// is editable, so its text may be no number at all, or 0, or negative; such a text is
// refused once with a warning, and every drawing goes on with the last number that was
// accepted. The text stays in the list, and a repaint (which can come while the warning
// is still open) reads it again without a second warning.
#include <string>

#include "platform/messages.h"
#include "state/evaluation_state.h"
#include "state/message_texts.h"

namespace vordalix {

inline constexpr const char* grey_level_default_text = "8";
inline constexpr Integer grey_level_default = 8;

// What the page keeps between drawings: the last accepted number of grey levels and
// the text it refused last (only that text is kept quiet; another bad text is refused
// again, and an accepted one forgets the refusal).
struct GreyLevelChoice {
    Integer last_valid = grey_level_default;
    bool has_refused = false;
    std::string refused_text;
};

// The number a text gives when it is a whole number above 0 (the integer grammar of
// number text); false for anything else.
bool read_grey_level_text(const std::string& text, Integer& count);

// A change of the list's text. An empty text does nothing. A text that is no whole
// number above 0 shows the warning "Eingegebener Wert ist kein positiver Integer"
// (button OK) and changes nothing. Otherwise anzahl_graustufen := the number; the
// result true says that the diagram is to be redrawn now.
bool choose_grey_level_count(EvaluationState& s, GreyLevelChoice& choice, const std::string& text_of_ComboBox3,
                             Messages& messages);

// The number of grey levels a drawing uses: the text's number when it is a whole number
// above 0, otherwise the last accepted one, the text being refused with the warning the
// first time it is seen (empty text included).
Integer read_grey_level_count(GreyLevelChoice& choice, const std::string& text_of_ComboBox3, Messages& messages);

}  // namespace vordalix
