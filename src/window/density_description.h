// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader is told of the table and of the diagram: how many classes there
// are and which force values they span, what the cells hold, and for the diagram its
// largest count and its grey levels. Texts in the program's language, numbers as the
// fields write them.
#include <string>

#include "state/translation.h"
#include "state/evaluation_state.h"

namespace vordalix {

// The table page's grid: its classes and whether the cells hold counts (absolute) or
// percentages.
std::string table_description(const EvaluationState& s, bool absolute);

// The diagram as last drawn: its classes, the largest count and where it lies, and the
// grey levels (anzahl_graustufen and dichte_stufe of that drawing).
std::string diagram_description(const EvaluationState& s);

// Before the first drawing.
inline constexpr const char* no_diagram_description = gettext_noop("Noch kein Dichtediagramm gezeichnet");

}  // namespace vordalix
