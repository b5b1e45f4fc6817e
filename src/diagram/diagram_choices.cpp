#include "diagram/diagram_choices.h"

#include "state/number_text.h"

namespace vordalix {

namespace {

void annehmen(GreyLevelChoice& wahl, Integer anzahl)
{
    wahl.letzte_gueltige = anzahl;
    wahl.hat_abgelehnten = false;
    wahl.abgelehnter_text.clear();
}

// Refuses the text with the warning unless it is the one refused last. The refusal is
// noted before the box opens, since a repaint may read the same text while it is open.
void ablehnen(GreyLevelChoice& wahl, const std::string& text, Messages& meldungen)
{
    if (wahl.hat_abgelehnten && wahl.abgelehnter_text == text)
        return;
    wahl.hat_abgelehnten = true;
    wahl.abgelehnter_text = text;
    meldungen.message(MessageKind::warnung, meldung::kein_positiver_integer);
}

}  // namespace

bool graustufen_text_lesen(const std::string& text, Integer& anzahl)
{
    Integer wert = 0;
    if (!try_text_to_integer(text, wert) || wert < 1)
        return false;
    anzahl = wert;
    return true;
}

bool anzahl_graustufen_waehlen(EvaluationState& s, GreyLevelChoice& wahl, const std::string& text_of_ComboBox3,
                               Messages& meldungen)
{
    if (text_of_ComboBox3.empty())
        return false;
    Integer anzahl = 0;
    Integer gelesen = 0;
    s.integer_eingabe_ok = try_text_to_integer(text_of_ComboBox3, gelesen);
    if (!graustufen_text_lesen(text_of_ComboBox3, anzahl)) {
        ablehnen(wahl, text_of_ComboBox3, meldungen);
        return false;
    }
    annehmen(wahl, anzahl);
    s.anzahl_graustufen = anzahl;
    return true;
}

Integer anzahl_graustufen_lesen(GreyLevelChoice& wahl, const std::string& text_of_ComboBox3,
                                Messages& meldungen)
{
    Integer anzahl = 0;
    if (graustufen_text_lesen(text_of_ComboBox3, anzahl)) {
        annehmen(wahl, anzahl);
        return anzahl;
    }
    ablehnen(wahl, text_of_ComboBox3, meldungen);
    return wahl.letzte_gueltige;
}

}  // namespace vordalix
