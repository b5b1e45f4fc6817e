// SPDX-License-Identifier: MIT
// The table page's grid fills its page whatever the size of the matrix: the cells start
// at the top left, beyond them lies the grid's own background, and scroll bars show only
// when the cells exceed the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include "window/table_page.h"
#include "qt_app.h"
#include "scripted_platform.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

class TableFillsPageTest : public ::testing::Test {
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

    test::ScriptedPlatform platform;
    std::unique_ptr<EvaluationState> state;
    std::unique_ptr<TablePage> page;
};

TEST_F(TableFillsPageTest, GridFillsThePageWithScrollBarsOnlyWhereTheCellsExceedIt)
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
TEST_F(TableFillsPageTest, AreaBeyondTheCellsIsTheGridsBackground)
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
