// SPDX-License-Identifier: MIT
#include "window/table_model.h"

#include <algorithm>

#include "state/number_text.h"

namespace vordalix {

// Holds a copy of a matrix's top-left block and serves it to a view as a grid whose first row and
// column become the headers. fill replaces the copy; data and headerData turn the view's
// zero-based indexes and sections into grid positions, which cell_text and cell_value look up in
// the shared n_ and cells_.
void DensityTableModel::fill(const DensityMatrix& matrix, Integer n)
{
    // n_ and cells_ change only between the two reset calls, so an attached view drops its old
    // indexes and asks for the new size.
    beginResetModel();
    n_ = std::max<Integer>(0, matrix_size_within_bounds(n));
    const auto size = static_cast<std::size_t>(n_);
    cells_.resize(size * size);
    // Element [i, j] with its first index i as the column: a matrix row is a grid column.
    for (Integer i = 1; i <= n_; ++i)
        std::copy_n(matrix.row(i), size,
                    cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i - 1) * size));
    endResetModel();
}

QString DensityTableModel::cell_text(int column, int line) const
{
    if (column < 0 || line < 0 || column >= n_ || line >= n_)
        return {};
    return QString::fromStdString(real_to_text(static_cast<Extended>(cell_value(column, line))));
}

Single DensityTableModel::cell_value(int column, int line) const
{
    if (column < 0 || line < 0 || column >= n_ || line >= n_)
        return 0.0f;
    return cells_[static_cast<std::size_t>(column) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(line)];
}

// One grid row is the header, so n_ = 1 leaves no body rows; the n_ < 1 test keeps an empty table
// from reporting -1.
int DensityTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || n_ < 1 ? 0 : n_ - 1; }

int DensityTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() || n_ < 1 ? 0 : n_ - 1; }

QVariant DensityTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The full text also as the tooltip, which a screen reader and a narrow page show whole.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return cell_text(index.column() + 1, index.row() + 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

QVariant DensityTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Section 0 is grid position 1, since position 0 belongs to the corner.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return orientation == Qt::Horizontal ? cell_text(section + 1, 0) : cell_text(0, section + 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags DensityTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace vordalix
