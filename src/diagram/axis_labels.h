// SPDX-License-Identifier: MIT
#pragma once
// How often the axes of the density diagram are labelled and where the labels start.
#include <string>

#include "state/evaluation_state.h"

namespace vordalix {

// The item texts of the label-interval list (ComboBox4), "Automatisch" first.
inline constexpr const char* automatic_scaling = "Automatisch";

// The interval the automatic choice gives for a matrix of size n: 1 up to 20, 2 up to
// 40, ... 9 up to 180, 10 above.
Integer automatic_interval(Integer n);

// While the list reads exactly "Automatisch" (case-sensitive), beschriftungs_intervall
// := automatic_interval(matrix_groesse); any other text leaves it. An interval
// that was never set (below 1, the list held another text before the first drawing)
// is taken from the automatic rule as well, so that labelling always has a step.
void automatisch_skalierung_berechnen(EvaluationState& s, const std::string& text_ComboBox4);

// The interval an item "jedes 1." .. "jedes 10." names, 0 for any other text.
Integer interval_from_text(const std::string& text);

// An item of the label-interval list as the list shows it in the messages' language
// ("Automatisch" or "jedes k." in German, "Automatic" or "every k." in English), and a
// text shown or typed in the list as the item it stands for: the shown form of an item
// in the messages' language gives the item, any other text stays as it is.
std::string shown_label_interval(const std::string& item);
std::string label_interval_of_shown(const std::string& shown);

// The label interval as vordalix-cli's --labels and a run's record name it: "1" .. "10"
// for an item "jedes k.", "auto" for any other text.
std::string labels_option_text(const std::string& text_ComboBox4);

// A change of the label-interval list: "Automatisch" recomputes the interval, an item
// "jedes k." sets it to k, any other text keeps it. The diagram is redrawn afterwards
// in every case.
void choose_label_interval(EvaluationState& s, const std::string& text_ComboBox4);

// The zero class: the first i in 2..n whose class value dichte_matrix[i, 1] is exactly
// 0, or n div 2 when no class value is zero (n = matrix_groesse, at most the 201 rows
// the matrix holds).
Integer zero_class(const EvaluationState& s);

// skalierung_mitte := the smallest i ≥ 2 that lies a whole number (≥ 1) of intervals
// below the zero class, 2 when there is none: the labels line up on the zero class.
void skalierung_mitte_berechnen(EvaluationState& s);

}  // namespace vordalix
