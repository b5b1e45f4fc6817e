// SPDX-License-Identifier: MIT
#include "window/table_page.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>

#include "window/accessible_text.h"
#include "window/density_description.h"
#include "window/qt_platform.h"

namespace vordalix {

namespace {

// The narrowest column; a column with a longer text is as wide as that text.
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
    set_accessible_name(grid_, ui_text("Dichtematrix"));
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

    // The grid fills its page: the cells start at its top left, beyond them lies the
    // grid's own background, and the scroll bars show only when the cells exceed the page.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
}

void TablePage::dichte_matrix_anzeigen(const EvaluationState& s, bool absolute)
{
    const DensityMatrix& matrix = absolute ? s.dichte_matrix : s.dichte_matrix_normiert;
    model_.fill(matrix, s.matrix_groesse);
    fit_columns();
    describe(s, absolute);
    grid_->viewport()->update();
    if (auto* corner = grid_->findChild<QAbstractButton*>())
        corner->update();
    if (!fits_matrices(s.matrix_groesse))
        platform_.message(MessageKind::warning, message_text::table_cut(), Buttons::ok);
}

namespace {

// The advance of a number text, summed over its characters: number texts are made of
// digits, the separator, "-" and "E", whose advances are measured once per font instead
// of laying out each of up to 40 000 texts (other characters are measured as they come).
class TextAdvance {
public:
    explicit TextAdvance(const QFont& font) : metrics_(font)
    {
        for (std::size_t k = 0; k < ascii_.size(); ++k)
            ascii_[k] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(k)));
    }
    qreal operator()(const QString& text) const
    {
        qreal sum = 0;
        for (const QChar c : text)
            sum += c.unicode() < ascii_.size() ? ascii_[c.unicode()] : metrics_.horizontalAdvance(c);
        return sum;
    }

private:
    QFontMetricsF metrics_;
    std::array<qreal, 128> ascii_{};
};

}  // namespace

void TablePage::fit_columns()
{
    // Each column is as wide as its longest text, its class value in the header included,
    // and never narrower than 25 pixels: a count or class value cut off reads as another
    // number ("4546" as "454", "-0,30" as "-0,3"). The cells of a column differ only in
    // their texts, so the widest text gives the column's width: the cell's own size for
    // it, with the text's width rounded up besides.
    const TextAdvance cell_advance(grid_->font());
    // Most cells hold one of a few values (0, small counts): each value's text is made
    // and measured once.
    QHash<std::uint32_t, qreal> advance_of_value;
    const auto advance_of = [&](int column, int line) {
        const auto bits = std::bit_cast<std::uint32_t>(model_.cell_value(column, line));
        auto known = advance_of_value.constFind(bits);
        if (known == advance_of_value.cend())
            known = advance_of_value.insert(bits, cell_advance(model_.cell_text(column, line)));
        return *known;
    };
    QHeaderView* top = grid_->horizontalHeader();
    const int rows = model_.rowCount();
    for (int c = 0; c < model_.columnCount(); ++c) {
        int widest_row = 0;
        qreal widest = -1;
        for (int r = 0; r < rows; ++r) {
            const qreal advance = advance_of(c + 1, r + 1);
            if (advance > widest) {
                widest = advance;
                widest_row = r;
            }
        }
        int cell = 0;
        if (rows > 0) {
            const QModelIndex index = model_.index(widest_row, c);
            const QString text = model_.cell_text(c + 1, widest_row + 1);
            const int margins = grid_->sizeHintForIndex(index).width() - grid_->fontMetrics().horizontalAdvance(text);
            cell = margins + static_cast<int>(std::ceil(widest));
        }
        top->resizeSection(c, std::max({column_width, cell, top->sectionSizeHint(c)}));
    }

    // The fixed column: the second axis's class values, and the corner's "0" above them.
    QHeaderView* left = grid_->verticalHeader();
    const TextAdvance header_advance(left->font());
    QString widest_text = model_.cell_text(0, 0);
    qreal widest = header_advance(widest_text);
    for (int r = 0; r < rows; ++r) {
        const QString text = model_.cell_text(0, r + 1);
        if (const qreal advance = header_advance(text); advance > widest) {
            widest = advance;
            widest_text = text;
        }
    }
    QStyleOptionHeader option;
    option.initFrom(left);
    option.orientation = Qt::Vertical;
    option.text = widest_text;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QSize header = left->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), left);
    const int text_width = static_cast<int>(std::ceil(widest));
    const int margins = header.width() - left->fontMetrics().horizontalAdvance(widest_text);
    left->setFixedWidth(std::max({column_width, header.width(), margins + text_width}));
}

void TablePage::describe(const EvaluationState& s, bool absolute)
{
    set_hint(grid_, qs(table_description(s, absolute)));
}

}  // namespace vordalix
