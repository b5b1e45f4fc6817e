// SPDX-License-Identifier: MIT
#pragma once
// The page "Dichtematrix": StringGrid1, a grid of the n × n cells of the density
// matrix that the options choose, with the class values in a fixed first row and
// column that stay in place while the body scrolls.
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

    // Fills the grid anew: dichte_matrix when absolut, else dichte_matrix_normiert,
    // laid out with the current matrix_groesse. The choice is taken now.
    void dichte_matrix_anzeigen(const EvaluationState& s, bool absolut);

    QTableView* StringGrid1() const { return grid_; }
    const DensityTableModel& model() const { return model_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The grid's largest size: its cells, and the scroll bars when they do not fit.
    void fit_size();

    Platform& platform_;
    DensityTableModel model_;
    QTableView* grid_ = nullptr;
};

}  // namespace vordalix
