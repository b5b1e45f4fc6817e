// SPDX-License-Identifier: MIT
#include "window/table_page.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace vordalix {

namespace {

constexpr int column_width = 25;
constexpr int row_height = 24;

// The view's corner above the fixed column shows cell [0, 0] like a header section.
class CornerText : public QObject {
public:
    CornerText(const DensityTableModel& model, QObject* parent) : QObject(parent), model_(model) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* corner = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || corner == nullptr)
            return QObject::eventFilter(watched, event);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = model_.cell_text(0, 0);
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QStylePainter painter(corner);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }

private:
    const DensityTableModel& model_;
};

void fixed_header(QHeaderView* header)
{
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setTextElideMode(Qt::ElideNone);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
}

}  // namespace

TablePage::TablePage(Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform)
{
    setObjectName(QStringLiteral("Dichtematrix"));
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setModel(&model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setWordWrap(false);
    // Scroll bars only when the cells do not fit.
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QHeaderView* top = grid_->horizontalHeader();
    fixed_header(top);
    top->setDefaultSectionSize(column_width);
    top->setFixedHeight(row_height);
    QHeaderView* left = grid_->verticalHeader();
    fixed_header(left);
    left->setDefaultSectionSize(row_height);
    left->setFixedWidth(column_width);

    if (auto* corner = grid_->findChild<QAbstractButton*>())
        corner->installEventFilter(new CornerText(model_, this));

    // The grid is no larger than its cells: beyond them the page shows its own background,
    // not an empty grey grid area.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
}

void TablePage::dichte_matrix_anzeigen(const EvaluationState& s, bool absolut)
{
    const DensityMatrix& matrix = absolut ? s.dichte_matrix : s.dichte_matrix_normiert;
    model_.fill(matrix, s.matrix_groesse);
    fit_size();
    grid_->viewport()->update();
    if (auto* corner = grid_->findChild<QAbstractButton*>())
        corner->update();
    if (s.matrix_groesse > max_matrix_size)
        platform_.message(MessageKind::warning, message_text::table_cut, Buttons::ok);
}

void TablePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit_size();
}

void TablePage::fit_size()
{
    const int columns = model_.columnCount();
    const int lines = model_.rowCount();
    const int rahmen = 2 * grid_->frameWidth();
    grid_->setMaximumSize(
        rahmen + column_width + columns * column_width + grid_->verticalScrollBar()->sizeHint().width(),
        rahmen + row_height + lines * row_height + grid_->horizontalScrollBar()->sizeHint().height());
    // Without scroll bars the grid is exactly as large as its cells.
    const QSize cells(rahmen + column_width + columns * column_width, rahmen + row_height + lines * row_height);
    if (cells.width() <= width() && cells.height() <= height())
        grid_->setMaximumSize(cells);
    // At once, so that the grid has its size before the next event is handled.
    if (layout() != nullptr)
        layout()->activate();
}

}  // namespace vordalix
