// SPDX-License-Identifier: MIT
#include "window/table_page.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>
#include <QVBoxLayout>

#include "window/accessible_text.h"
#include "window/density_description.h"
#include "window/qt_platform.h"

namespace vordalix {

namespace {

// Shows the density matrix in a read-only grid with cells of fixed size. The constructor binds the
// grid to the page's model once; each later display call refills that model from the absolute or
// the normalised matrix, renews the hint and repaints. The corner belongs to neither the body nor
// the headers, so an event filter paints its text from the same model, and it needs an update of
// its own after a refill.
constexpr int column_width = 25;
constexpr int row_height = 24;

// The view's corner above the fixed column shows cell [0, 0] like a header section.
class CornerText : public QObject {
public:
    CornerText(const DensityTableModel& model, QObject* parent) : QObject(parent), model_(model) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* corner = qobject_cast<QWidget*>(watched);
        // Everything but painting goes on to the default handling, so the corner otherwise behaves
        // as before.
        if (event->type() != QEvent::Paint || corner == nullptr)
            return QObject::eventFilter(watched, event);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        // Read at each paint, so the corner follows the model after a refill without being told
        // the new text.
        option.text = model_.cell_text(0, 0);
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QStylePainter painter(corner);
        painter.drawControl(QStyle::CE_Header, option);
        // Ends the event here; otherwise the button's own painting would run next and cover the
        // text.
        return true;
    }

private:
    const DensityTableModel& model_;
};

void fixed_header(QHeaderView* header)
{
    header->setSectionResizeMode(QHeaderView::Fixed);
    // A style's own minimum can exceed the small cells; lowering it lets the sizes of 25 and 24
    // set by the constructor hold.
    header->setMinimumSectionSize(1);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Text too wide for its section is cut off instead of ending in dots, which would take up most
    // of a 25-pixel cell.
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
    set_accessible_name(grid_, QStringLiteral("Dichtematrix"));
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

    // QTableView has no accessor for its corner, so it is looked up as the grid's button child. If
    // none is found, the page works without the corner text.
    if (auto* corner = grid_->findChild<QAbstractButton*>())
        corner->installEventFilter(new CornerText(model_, this));

    // The grid fills its page: the cells start at its top left, beyond them lies the
    // grid's own background, and the scroll bars show only when the cells exceed the page.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
}

// Call it again after the state or the choice of format has changed: the model holds a copy and
// does not follow the matrices by itself.
void TablePage::dichte_matrix_anzeigen(const EvaluationState& s, bool absolute)
{
    const DensityMatrix& matrix = absolute ? s.dichte_matrix : s.dichte_matrix_normiert;
    model_.fill(matrix, s.matrix_groesse);
    describe(s, absolute);
    grid_->viewport()->update();
    if (auto* corner = grid_->findChild<QAbstractButton*>())
        corner->update();
    // fill has already cut an oversized matrix to the cells that exist. The warning comes last, so
    // the new contents and hint are in place while the message waits for its answer.
    if (!fits_matrices(s.matrix_groesse))
        platform_.message(MessageKind::warning, message_text::table_cut, Buttons::ok);
}

void TablePage::describe(const EvaluationState& s, bool absolute)
{
    set_hint(grid_, qs(table_description(s, absolute)));
}

}  // namespace vordalix
