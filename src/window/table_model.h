// SPDX-License-Identifier: MIT
#pragma once
// The density table as a Qt model: the n × n cells of the chosen matrix as the grid
// shows them, column c and row r holding element [c + 1, r + 1]. Row 0 and column 0
// (the class values) are the headers of the view; the body cells are the rest. The
// texts are made when the view asks for them, from a copy of the cells taken when the
// table is filled, so the table keeps its contents until it is filled again.
#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "state/evaluation_state.h"

namespace vordalix {

class DensityTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the top-left n × n block of the matrix (n ≤ 201; n ≤ 0 gives an empty table).
    void fill(const DensityMatrix& matrix, Integer n);

    // The number of grid rows and columns, fixed row and column included.
    Integer size() const { return n_; }
    // The text of the grid cell in column column and row line, both counted from 0.
    QString cell_text(int column, int line) const;
    // The value behind it (0 outside the grid).
    Single cell_value(int column, int line) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Integer n_ = 0;
    std::vector<Single> cells_;  // column after column: [column * n + line]
};

}  // namespace vordalix
