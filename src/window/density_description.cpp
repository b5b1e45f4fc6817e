// SPDX-License-Identifier: MIT
#include "window/density_description.h"

#include "state/number_text.h"
#include "state/translation.h"

namespace vordalix {

namespace {

// Puts the force classes of the density matrix into one spoken sentence for the table and one for
// the diagram. Both public functions take the matrix extent first and stop at zero classes, before
// any cell is read. Otherwise classes_text supplies the part they share, and each sets it into a
// translated pattern of its own. The state is only read, so the diagram's sentence fits the
// picture only when built after the drawing, as DiagramPage::draw does.
std::string newton(Single value) { return real_to_text(static_cast<Extended>(value)) + " N"; }

// "5 × 5 Klassen, oben ... , links ...": the class values as the grid and the diagram
// show them, the first component across the top, the second down the left side.
std::string classes_text(const EvaluationState& s, const MatrixExtent& extent)
{
    const Integer n = extent.size;
    const std::string k = integer_to_text(extent.classes);
    // Row and column 1 hold the class values, so the spans run from index 2 to n. The count k
    // fills both places of "%1$s".
    return formatted("%1$s × %1$s Klassen, oben die erste Kraftkomponente von %2$s bis %3$s, links die zweite von %4$s"
                     " bis %5$s",
                     {k, newton(s.dichte_matrix(2, 1)), newton(s.dichte_matrix(n, 1)), newton(s.dichte_matrix(1, 2)),
                      newton(s.dichte_matrix(1, n))});
}

}  // namespace

std::string table_description(const EvaluationState& s, bool absolute)
{
    const MatrixExtent extent = matrix_extent(s.matrix_groesse);
    if (extent.classes == 0)
        return translated("Keine Klassen");
    const std::string classes = classes_text(s, extent);
    return absolute ? formatted("%1$s; in den Zellen die Anzahl der Kraftpaare", {classes})
                    : formatted("%1$s; in den Zellen ihr Anteil in Prozent", {classes});
}

std::string diagram_description(const EvaluationState& s)
{
    const MatrixExtent extent = matrix_extent(s.matrix_groesse);
    if (extent.classes == 0)
        return translated("Keine Klassen");
    const Integer n = extent.size;
    // Starting at zero leaves cells_with_largest at 0 when no cell is positive, which selects the
    // "kein Kraftpaar" text below.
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
                // A new maximum restarts the tally: counts 3, 5, 5 end with 2 cells at 5, and a
                // later 7 sets it back to 1.
                cells_with_largest = 1;
            } else if (v == largest && largest > 0.0f) {
                ++cells_with_largest;
            }
        }
    std::string largest_text;
    // Column and line name the class only when a single cell holds the maximum; with ties they
    // mark just the first one found.
    if (cells_with_largest == 0)
        largest_text = translated("kein Kraftpaar gezählt");
    else if (cells_with_largest == 1)
        largest_text = formatted(
            "größte Anzahl %1$s in der Klasse %2$s / %3$s",
            {real_to_text(largest), newton(s.dichte_matrix(column, 1)), newton(s.dichte_matrix(1, line))});
    else
        largest_text = formatted("größte Anzahl %1$s in %2$s Klassen",
                                 {real_to_text(largest), integer_to_text(cells_with_largest)});
    return formatted("Dichtediagramm mit %1$s; %2$s; %3$s Graustufen zu je %4$s Kraftpaaren, je mehr, desto dunkler",
                     {classes_text(s, extent), largest_text, integer_to_text(s.anzahl_graustufen),
                      real_to_text(s.dichte_stufe.value())});
}

}  // namespace vordalix
