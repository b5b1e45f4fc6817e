// SPDX-License-Identifier: MIT
#pragma once
// The page "Dichtematrix": StringGrid1, a grid of the n × n cells of the density
// matrix that the options choose, with the class values in a fixed first row and
// column that stay in place while the body scrolls. The grid fills the page; each column
// is as wide as its longest text, at least 25 pixels.
#include <QWidget>

#include "platform/platform.h"
#include "window/table_model.h"
#include "state/evaluation_state.h"
#include "window/message_texts.h"

class QTableView;

namespace vordalix {

class TablePage : public QWidget {
public:
    explicit TablePage(Platform& platform, QWidget* parent = nullptr);

    // Fills the grid anew: dichte_matrix when absolute, else dichte_matrix_normiert,
    // laid out with the current matrix_groesse. The choice is taken now.
    void dichte_matrix_anzeigen(const EvaluationState& s, bool absolute);

    QTableView* StringGrid1() const { return grid_; }
    const DensityTableModel& model() const { return model_; }

private:
    // Sizes each column to its longest text, at least 25 pixels wide.
    void fit_columns();
    // Tells a screen reader what the grid shows now.
    void describe(const EvaluationState& s, bool absolute);

    Platform& platform_;
    DensityTableModel model_;
    QTableView* grid_ = nullptr;
};

}  // namespace vordalix
