// SPDX-License-Identifier: MIT
#include "parameters/memory_parameter_form.h"

#include <cstddef>

namespace vordalix {

namespace {

// Field texts and box states live in two fixed arrays, indexed by the numeric value of the enum.
// Reordering Box or Field therefore shifts which slot a control uses, including the constructor's
// starting ticks, and at() throws for an index outside the array.
std::size_t index(Field field) { return static_cast<std::size_t>(field); }
std::size_t index(Box box) { return static_cast<std::size_t>(box); }

}  // namespace

MemoryParameterForm::MemoryParameterForm() : boxes_{true, true, false, false, true, false} {}

std::string MemoryParameterForm::text(Field field) const { return texts_.at(index(field)); }

void MemoryParameterForm::set_text(Field field, const std::string& text) { texts_.at(index(field)) = text; }

bool MemoryParameterForm::checked(Box box) const { return boxes_.at(index(box)); }

void MemoryParameterForm::set_checked(Box box, bool checked) { boxes_.at(index(box)) = checked; }

Answer MemoryParameterForm::message(MessageKind kind, const std::string& text, Buttons buttons)
{
    messages.push_back({kind, text});
    // Nobody can answer here, so a message with any buttons other than ok counts as cancelled.
    return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
}

}  // namespace vordalix
