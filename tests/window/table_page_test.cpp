// SPDX-License-Identifier: MIT
// The table page: the cells of the chosen matrix in grid coordinates, the fixed first
// row and column, and the size of the grid.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include "window/table_page.h"
#include "qt_app.h"
#include "scripted_platform.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

// Class values dichte_min + k × width on both axes, the first axis rising in column 1,
// the second falling in row 1; body cells hold 100 × i + j (absolute) and (i + j) / 10
// (normalised).
void label(EvaluationState& s, Integer n, Single min, Single width)
{
    s.matrix_groesse = n;
    for (DensityMatrix* m : {&s.dichte_matrix, &s.dichte_matrix_normiert}) {
        for (Integer i = 2; i <= n; ++i) {
            (*m)(i, 1) = min + static_cast<Single>(i - 2) * width;
            (*m)(1, i) = min + static_cast<Single>(n - i) * width;
        }
        for (Integer i = 2; i <= n; ++i)
            for (Integer j = 2; j <= n; ++j)
                (*m)(i, j) = m == &s.dichte_matrix ? static_cast<Single>(100 * i + j)
                                                   : static_cast<Single>(i + j) / 10.0f;
    }
}

class TablePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::qt_app();
        set_decimal_separator(',');
        state = make_evaluation_state();
        page = std::make_unique<TablePage>(platform);
        page->resize(400, 300);
        page->show();
    }

    // A matrix of n - 1 classes with simple class values and empty cells, shown on the page.
    void fill(Integer n)
    {
        state->matrix_groesse = n;
        for (Integer i = 2; i <= n; ++i) {
            state->dichte_matrix(i, 1) = static_cast<Single>(i);
            state->dichte_matrix(1, i) = static_cast<Single>(n - i);
        }
        page->dichte_matrix_anzeigen(*state, true);
        QApplication::processEvents();
    }

    QString line(int r) const
    {
        QStringList texts;
        for (int c = 0; c < page->model().size(); ++c)
            texts << page->model().cell_text(c, r);
        return texts.join(QLatin1Char(' '));
    }
    QString column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < page->model().size(); ++r)
            texts << page->model().cell_text(c, r);
        return texts.join(QLatin1Char(' '));
    }

    test::ScriptedPlatform platform;
    std::unique_ptr<EvaluationState> state;
    std::unique_ptr<TablePage> page;
};

TEST_F(TablePageTest, GridHoldsTheMatrixWithClassValuesInRowAndColumnZero)
{
    label(*state, 6, -10.0f, 5.0f);
    page->dichte_matrix_anzeigen(*state, true);
    ASSERT_EQ(page->model().size(), 6);
    EXPECT_EQ(line(0), QStringLiteral("0 -10 -5 0 5 10"));
    EXPECT_EQ(column(0), QStringLiteral("0 10 5 0 -5 -10"));
    // Column i − 1, row j − 1 holds element [i, j].
    EXPECT_EQ(page->model().cell_text(1, 1), QStringLiteral("202"));
    EXPECT_EQ(page->model().cell_text(5, 2), QStringLiteral("603"));
    EXPECT_TRUE(platform.messages.empty());

    // The view shows the body; row 0 and column 0 are its fixed headers.
    const QAbstractItemModel* model = page->StringGrid1()->model();
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->columnCount(), 5);
    EXPECT_EQ(model->data(model->index(1, 4)).toString(), QStringLiteral("603"));
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("10"));
    EXPECT_EQ(model->headerData(4, Qt::Vertical).toString(), QStringLiteral("-10"));
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(TablePageTest, NormalisedChoiceShowsFullSingleTexts)
{
    label(*state, 6, -10.0f, 5.0f);
    state->dichte_matrix_normiert(2, 5) = 0.7f;
    page->dichte_matrix_anzeigen(*state, false);
    EXPECT_EQ(page->model().cell_text(1, 4), QStringLiteral("0,699999988079071"));
    EXPECT_EQ(page->model().cell_text(1, 1), QStringLiteral("0,400000005960464"));
    EXPECT_EQ(line(0), QStringLiteral("0 -10 -5 0 5 10"));
}

TEST_F(TablePageTest, CellsKeepTheContentsOfTheFillUntilTheNextFill)
{
    label(*state, 6, -10.0f, 5.0f);
    page->dichte_matrix_anzeigen(*state, true);
    state->dichte_matrix(2, 2) = 7.0f;
    state->matrix_groesse = 3;
    EXPECT_EQ(page->model().cell_text(1, 1), QStringLiteral("202"));
    EXPECT_EQ(page->model().size(), 6);
    page->dichte_matrix_anzeigen(*state, true);
    EXPECT_EQ(page->model().cell_text(1, 1), QStringLiteral("7"));
}

TEST_F(TablePageTest, GridShrinksWhenTheSizeShrinks)
{
    label(*state, 22, -100.0f, 10.0f);
    page->dichte_matrix_anzeigen(*state, true);
    EXPECT_EQ(page->StringGrid1()->model()->columnCount(), 21);
    state->matrix_groesse = 3;
    page->dichte_matrix_anzeigen(*state, true);
    EXPECT_EQ(page->model().size(), 3);
    EXPECT_EQ(page->StringGrid1()->model()->rowCount(), 2);
    EXPECT_EQ(page->StringGrid1()->model()->columnCount(), 2);
    EXPECT_EQ(page->StringGrid1()->horizontalHeader()->count(), 2);
    EXPECT_EQ(page->model().cell_text(3, 0), QString());
}

TEST_F(TablePageTest, SizeAboveTheMatrixShowsItsCellsAndSaysSo)
{
    label(*state, 201, -100.0f, 1.0f);
    state->matrix_groesse = 5000;
    page->dichte_matrix_anzeigen(*state, true);
    EXPECT_EQ(page->model().size(), 201);
    EXPECT_EQ(page->model().cell_text(200, 0), QStringLiteral("99"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::warning);
    EXPECT_EQ(platform.messages[0].text, message_text::table_cut());
}

TEST_F(TablePageTest, SizeBelowOneGivesAnEmptyGrid)
{
    for (const Integer n : {0, -7}) {
        state->matrix_groesse = n;
        page->dichte_matrix_anzeigen(*state, true);
        EXPECT_EQ(page->model().size(), 0);
        EXPECT_EQ(page->StringGrid1()->model()->rowCount(), 0);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// Each column is as wide as its longest text (the class value in its header included),
// and never narrower than 25 pixels, whatever the size of the page: a count of four digits
// or a long class value is never cut ("4546" read "454", "-0,30…" read "-0,3").
TEST_F(TablePageTest, ColumnsAreAsWideAsTheirLongestTextAndAtLeast25Pixels)
{
    // Short texts: 25 pixels each. Then a count of four digits in one column, long class
    // values of a Single width (-0,300000011920929) and percentages.
    QTableView* grid = page->StringGrid1();
    fill(5);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid->columnWidth(c), 25) << c;
    EXPECT_EQ(grid->verticalHeader()->width(), 25);

    label(*state, 5, -0.3f, 0.2f);
    state->dichte_matrix(3, 4) = 4546.0f;
    for (const bool absolute : {true, false})
        for (const QSize size : {QSize(200, 150), QSize(653, 520), QSize(1600, 1000)}) {
            SCOPED_TRACE(std::to_string(size.width()) + (absolute ? " absolute" : " normalised"));
            page->resize(size);
            page->dichte_matrix_anzeigen(*state, absolute);
            QApplication::processEvents();
            const QAbstractItemModel& model = *grid->model();
            for (int c = 0; c < model.columnCount(); ++c) {
                int needed = grid->horizontalHeader()->sectionSizeHint(c);
                for (int r = 0; r < model.rowCount(); ++r)
                    needed = std::max(needed, grid->sizeHintForIndex(model.index(r, c)).width());
                EXPECT_GT(needed, 25) << c;
                EXPECT_EQ(grid->columnWidth(c), needed) << c;
            }
            // The fixed column holds the second axis's class values whole.
            QHeaderView* left = grid->verticalHeader();
            QStyleOptionHeader option;
            option.initFrom(left);
            option.orientation = Qt::Vertical;
            option.text = page->model().cell_text(0, 1);
            EXPECT_GE(left->width(),
                      left->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, {}, left).width());
            EXPECT_GT(left->width(), 25);
        }
    // The count of four digits widens its own column only.
    state = make_evaluation_state();
    state->dichte_matrix(3, 4) = 4546.0f;
    fill(5);
    EXPECT_GT(grid->columnWidth(1), 25);
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(QStringLiteral("4546")));
    for (const int c : {0, 2, 3})
        EXPECT_EQ(grid->columnWidth(c), 25) << c;
}

TEST_F(TablePageTest, RowsAre24HighAndTheFixedRowAndColumnStayWhileScrolling)
{
    label(*state, 201, -100.0f, 1.0f);
    page->dichte_matrix_anzeigen(*state, true);
    QTableView* grid = page->StringGrid1();
    EXPECT_EQ(grid->rowHeight(0), 24);
    EXPECT_EQ(grid->horizontalHeader()->height(), 24);
    EXPECT_EQ(page->StringGrid1()->objectName(), QStringLiteral("StringGrid1"));

    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_GT(grid->horizontalHeader()->logicalIndexAt(0), 100);
    EXPECT_GT(grid->verticalHeader()->logicalIndexAt(0), 100);
    EXPECT_TRUE(grid->horizontalHeader()->isVisible());
    EXPECT_TRUE(grid->verticalHeader()->isVisible());
    EXPECT_EQ(grid->horizontalHeader()->y(), grid->frameWidth());
    EXPECT_EQ(grid->verticalHeader()->x(), grid->frameWidth());
}

// Scroll bars only when the cells do not fit, and every cell's and class value's full
// text as its tooltip.
TEST_F(TablePageTest, ScrollBarsWhenNeededAndTheFullTextAsTooltip)
{
    struct Case {
        Integer n;
        bool scroll_bars;
    };
    for (const Case f : {Case{5, false}, Case{201, true}}) {
        SCOPED_TRACE(f.n);
        label(*state, f.n, -2.0f, 1.0f);
        page->dichte_matrix_anzeigen(*state, true);
        QApplication::processEvents();
        QTableView* grid = page->StringGrid1();
        EXPECT_EQ(grid->horizontalScrollBar()->isVisible(), f.scroll_bars);
        EXPECT_EQ(grid->verticalScrollBar()->isVisible(), f.scroll_bars);
    }
    // A 5 × 5 grid fills its page as a large one does: beyond its cells the grid's own background.
    label(*state, 5, -2.0f, 1.0f);
    page->dichte_matrix_anzeigen(*state, true);
    QApplication::processEvents();
    EXPECT_EQ(page->StringGrid1()->size(), page->size());
    state->dichte_matrix(2, 2) = 4546.0f;
    page->dichte_matrix_anzeigen(*state, true);
    const QAbstractItemModel& model = page->model();
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("4546"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("-2"));
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(), QStringLiteral("1"));
}

// The grid fills its page whatever the size of the matrix: the cells start at the top
// left, beyond them lies the grid's own background, and scroll bars show only when the
// cells exceed the page.
TEST_F(TablePageTest, GridFillsThePageWithScrollBarsOnlyWhereTheCellsExceedIt)
{
    struct Case {
        Integer n;
        QSize page;
        bool horizontal_bar;
        bool vertical_bar;
    };
    // 400 × 300: 13 classes are 325 pixels wide and 312 high with the fixed row.
    const Case cases[] = {
        {5, {400, 300}, false, false},  {13, {400, 300}, false, true}, {13, {300, 400}, true, false},
        {13, {500, 500}, false, false}, {201, {400, 300}, true, true}, {2, {653, 520}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " classes on " + std::to_string(c.page.width()) + " x "
                     + std::to_string(c.page.height()));
        page->resize(c.page);
        fill(c.n);
        QTableView* grid = page->StringGrid1();
        EXPECT_EQ(grid->geometry(), page->rect());
        EXPECT_EQ(grid->horizontalScrollBar()->isVisible(), c.horizontal_bar);
        EXPECT_EQ(grid->verticalScrollBar()->isVisible(), c.vertical_bar);
        // The first body cell sits right below and beside the fixed row and column.
        EXPECT_EQ(grid->visualRect(grid->model()->index(0, 0)).topLeft(), QPoint(0, 0));
        EXPECT_EQ(grid->horizontalHeader()->geometry().topLeft(), QPoint(grid->frameWidth() + 25, grid->frameWidth()));
        EXPECT_EQ(grid->verticalHeader()->geometry().topLeft(), QPoint(grid->frameWidth(), grid->frameWidth() + 24));
    }
}

// Beyond the last cell the page shows the grid's own background, not the page's.
TEST_F(TablePageTest, AreaBeyondTheCellsIsTheGridsBackground)
{
    fill(5);
    QTableView* grid = page->StringGrid1();
    const QImage picture = grid->viewport()->grab().toImage();
    const QColor base = grid->palette().color(QPalette::Base);
    ASSERT_LT(4 * 25 + 10, picture.width());
    ASSERT_LT(4 * 24 + 10, picture.height());
    for (const QPoint beyond :
         {QPoint(picture.width() - 5, picture.height() - 5), QPoint(4 * 25 + 10, 5), QPoint(5, 4 * 24 + 10)})
        EXPECT_EQ(picture.pixelColor(beyond), base) << beyond.x() << "," << beyond.y();
}

}  // namespace
}  // namespace vordalix
