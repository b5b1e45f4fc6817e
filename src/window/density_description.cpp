// SPDX-License-Identifier: MIT
#include "window/density_description.h"

#include "state/number_text.h"

namespace vordalix {

namespace {

std::string newton(Single value) { return real_to_text(static_cast<Extended>(value)) + " N"; }

// "5 × 5 Klassen, oben ... , links ...": the class values as the grid and the diagram
// show them, the first component across the top, the second down the left side.
std::string classes_text(const EvaluationState& s, const MatrixExtent& extent)
{
    const Integer n = extent.size;
    const std::string k = integer_to_text(extent.classes);
    return k + " × " + k + " Klassen, oben die erste Kraftkomponente von " + newton(s.dichte_matrix(2, 1)) + " bis "
           + newton(s.dichte_matrix(n, 1)) + ", links die zweite von " + newton(s.dichte_matrix(1, 2)) + " bis "
           + newton(s.dichte_matrix(1, n));
}

}  // namespace

std::string table_description(const EvaluationState& s, bool absolute)
{
    const MatrixExtent extent = matrix_extent(s.matrix_groesse);
    if (extent.classes == 0)
        return "Keine Klassen";
    return classes_text(s, extent)
           + (absolute ? "; in den Zellen die Anzahl der Kraftpaare" : "; in den Zellen ihr Anteil in Prozent");
}

std::string diagram_description(const EvaluationState& s)
{
    const MatrixExtent extent = matrix_extent(s.matrix_groesse);
    if (extent.classes == 0)
        return "Keine Klassen";
    const Integer n = extent.size;
    Single largest = 0.0f;
    Integer column = 0;
    Integer line = 0;
    Integer cells_with_largest = 0;
    for (Integer i = 2; i <= n; ++i)
        for (Integer j = 2; j <= n; ++j) {
            const Single v = s.dichte_matrix(i, j);
            if (v > largest) {
                largest = v;
                column = i;
                line = j;
                cells_with_largest = 1;
            } else if (v == largest && largest > 0.0f) {
                ++cells_with_largest;
            }
        }
    std::string text = "Dichtediagramm mit " + classes_text(s, extent) + "; ";
    if (cells_with_largest == 0)
        text += "kein Kraftpaar gezählt";
    else if (cells_with_largest == 1)
        text += "größte Anzahl " + real_to_text(largest) + " in der Klasse " + newton(s.dichte_matrix(column, 1))
                + " / " + newton(s.dichte_matrix(1, line));
    else
        text += "größte Anzahl " + real_to_text(largest) + " in " + integer_to_text(cells_with_largest) + " Klassen";
    return text + "; " + integer_to_text(s.anzahl_graustufen) + " Graustufen zu je "
           + real_to_text(s.dichte_stufe.value()) + " Kraftpaaren, je mehr, desto dunkler";
}

}  // namespace vordalix
