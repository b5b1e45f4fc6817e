// SPDX-License-Identifier: MIT
#include "diagram/diagram_choices.h"

#include "state/number_text.h"

namespace vordalix {

namespace {

void accept(GreyLevelChoice& choice, Integer count)
{
    choice.last_valid = count;
    choice.has_refused = false;
    choice.refused_text.clear();
}

// Refuses the text with the warning unless it is the one refused last. The refusal is
// noted before the box opens, since a repaint may read the same text while it is open.
void refuse(GreyLevelChoice& choice, const std::string& text, Messages& messages)
{
    if (choice.has_refused && choice.refused_text == text)
        return;
    choice.has_refused = true;
    choice.refused_text = text;
    messages.message(MessageKind::warning, message_text::not_a_positive_integer());
}

}  // namespace

bool read_grey_level_text(const std::string& text, Integer& count)
{
    Integer value = 0;
    if (!try_text_to_integer(text, value) || value < 1)
        return false;
    count = value;
    return true;
}

bool choose_grey_level_count(EvaluationState& s, GreyLevelChoice& choice, const std::string& text_of_ComboBox3,
                             Messages& messages)
{
    if (text_of_ComboBox3.empty())
        return false;
    Integer count = 0;
    Integer parsed = 0;
    s.integer_eingabe_ok = try_text_to_integer(text_of_ComboBox3, parsed);
    if (!read_grey_level_text(text_of_ComboBox3, count)) {
        refuse(choice, text_of_ComboBox3, messages);
        return false;
    }
    accept(choice, count);
    s.anzahl_graustufen = count;
    return true;
}

Integer read_grey_level_count(GreyLevelChoice& choice, const std::string& text_of_ComboBox3, Messages& messages)
{
    Integer count = 0;
    if (read_grey_level_text(text_of_ComboBox3, count)) {
        accept(choice, count);
        return count;
    }
    refuse(choice, text_of_ComboBox3, messages);
    return choice.last_valid;
}

}  // namespace vordalix
