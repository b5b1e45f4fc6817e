#include "parameters/memory_parameter_form.h"

#include <cstddef>

namespace vordalix {

namespace {

std::size_t index(Field feld) { return static_cast<std::size_t>(feld); }
std::size_t index(Box box) { return static_cast<std::size_t>(box); }

}  // namespace

MemoryParameterForm::MemoryParameterForm() : boxes_{true, true, false, false, true, false} {}

std::string MemoryParameterForm::text(Field feld) const { return texts_.at(index(feld)); }

void MemoryParameterForm::set_text(Field feld, const std::string& text) { texts_.at(index(feld)) = text; }

bool MemoryParameterForm::checked(Box box) const { return boxes_.at(index(box)); }

void MemoryParameterForm::set_checked(Box box, bool checked) { boxes_.at(index(box)) = checked; }

Answer MemoryParameterForm::message(MessageKind kind, const std::string& text, Buttons buttons)
{
    messages.push_back({kind, text});
    return buttons == Buttons::ok ? Answer::ok : Answer::abbrechen;
}


}  // namespace vordalix
