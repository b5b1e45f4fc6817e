// SPDX-License-Identifier: MIT
#include "diagram/diagram_choices.h"

#include "state/number_text.h"

namespace vordalix {

namespace {

void annehmen(GreyLevelChoice& wahl, Integer count)
{
    wahl.last_valid = count;
    wahl.hat_abgelehnten = false;
    wahl.abgelehnter_text.clear();
}

// Refuses the text with the warning unless it is the one refused last. The refusal is
// noted before the box opens, since a repaint may read the same text while it is open.
void ablehnen(GreyLevelChoice& wahl, const std::string& text, Messages& messages_)
{
    if (wahl.hat_abgelehnten && wahl.abgelehnter_text == text)
        return;
    wahl.hat_abgelehnten = true;
    wahl.abgelehnter_text = text;
    messages_.message(MessageKind::warning, message_text::not_a_positive_integer);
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

bool choose_grey_level_count(EvaluationState& s, GreyLevelChoice& wahl, const std::string& text_of_ComboBox3,
                             Messages& messages_)
{
    if (text_of_ComboBox3.empty())
        return false;
    Integer count = 0;
    Integer read_ = 0;
    s.integer_eingabe_ok = try_text_to_integer(text_of_ComboBox3, read_);
    if (!read_grey_level_text(text_of_ComboBox3, count)) {
        ablehnen(wahl, text_of_ComboBox3, messages_);
        return false;
    }
    annehmen(wahl, count);
    s.anzahl_graustufen = count;
    return true;
}

Integer read_grey_level_count(GreyLevelChoice& wahl, const std::string& text_of_ComboBox3, Messages& messages_)
{
    Integer count = 0;
    if (read_grey_level_text(text_of_ComboBox3, count)) {
        annehmen(wahl, count);
        return count;
    }
    ablehnen(wahl, text_of_ComboBox3, messages_);
    return wahl.last_valid;
}

}  // namespace vordalix
