#include "editor/rect_table.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A table with a select-cell handler that records the row it was asked for and the row that
// was current then, and the X cell of the new row as the handler saw it.
class RectTable : public testing::Test {
protected:
    struct Selection {
        int row, rowSeen;
        UnicodeString xSeen;
        friend bool operator==(const Selection&, const Selection&) = default;
    };

    RectTable() {
        grid.OnSelectCell = [this](int, int row, bool&) {
            selections.push_back({row, grid.Row(), grid.Cell(kRectX, row)});
        };
    }
    // Rows 1..n hold rectangles whose X is 10, 20, 30, ...
    void Fill(int n) {
        for (int i = 1; i <= n; ++i)
            WriteRectRow(grid, RowForNewRect(grid), {10 * i, i, 5, 6, 40 + i});
        selections.clear();
    }
    std::vector<int> Xs() const {
        std::vector<int> xs;
        for (int row = 1; row < grid.RowCount(); ++row)
            xs.push_back(grid.Cell(kRectX, row).ToIntDef(-1));
        return xs;
    }

    TStringGridModel grid = NewRectGrid();
    std::vector<Selection> selections;
};

TEST_F(RectTable, HeaderAndTheEmptyTable) {
    EXPECT_EQ(grid.Cell(0, 0), u"X");
    EXPECT_EQ(grid.Cell(4, 0), u"Density");
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(RectItemCount(grid), 0);
}

TEST_F(RectTable, ItemCountLooksOnlyAtTheXCellOfASingleRow) {
    WriteRectDensity(grid, 1, 70); // the density box writes into the empty row
    EXPECT_EQ(RectItemCount(grid), 0);
    EXPECT_EQ(RowForNewRect(grid), 1) << "a row without X takes the new rectangle";
    grid.SetCell(kRectX, 1, u"0");
    EXPECT_EQ(RectItemCount(grid), 1);
    grid.SetRowCount(4); // beyond two rows every row counts, filled or not
    EXPECT_EQ(RectItemCount(grid), 3);
}

TEST_F(RectTable, NewRectanglesAreAppendedAfterTheLastFilledRow) {
    Fill(1);
    EXPECT_EQ(grid.RowCount(), 2) << "the first rectangle goes into the empty row 1";
    EXPECT_EQ(RowForNewRect(grid), 2);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_TRUE(selections.empty()) << "growing the table selects nothing";
}

TEST_F(RectTable, DeletingTheOnlyRectangleEmptiesRowOne) {
    Fill(1);
    DeleteCurrentRect(grid);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_FALSE(RowHoldsRect(grid, 1));
    EXPECT_EQ(grid.Cell(kRectDensity, 1), UnicodeString());
    EXPECT_EQ(RectItemCount(grid), 0);
    EXPECT_TRUE(selections.empty());
}

TEST_F(RectTable, DeletingTheLastRectangleSelectsThePreviousOne) {
    Fill(3);
    grid.SetRow(3);
    selections.clear();
    DeleteCurrentRect(grid);
    EXPECT_EQ(Xs(), (std::vector<int>{10, 20}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(selections, (std::vector<Selection>{{2, 3, u"20"}}));
}

TEST_F(RectTable, DeletingAMiddleRectangleKeepsTheRowIndexWithoutSelecting) {
    Fill(3);
    grid.SetRow(2);
    selections.clear();
    DeleteCurrentRect(grid);
    EXPECT_EQ(Xs(), (std::vector<int>{10, 30}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(ReadRectRow(grid, 2, 0), (ZKR_RECT{30, 3, 5, 6, 43}));
    EXPECT_TRUE(selections.empty());
}

TEST_F(RectTable, ClearingSelectsRowOneWhileItStillHoldsTheFirstRectangle) {
    Fill(3);
    grid.SetRow(3);
    selections.clear();
    ClearRects(grid);
    EXPECT_EQ(selections, (std::vector<Selection>{{1, 3, u"10"}}));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_FALSE(RowHoldsRect(grid, 1));
}

TEST_F(RectTable, RowsReadWithTheirDefaults) {
    grid.SetCell(kRectX, 1, u"12");
    grid.SetCell(kRectY, 1, u"abc");
    grid.SetCell(kRectWidth, 1, u" 7");
    grid.SetCell(kRectDensity, 1, u"");
    EXPECT_EQ(ReadRectRow(grid, 1, kDensityDefaultSelecting), (ZKR_RECT{12, 0, 7, 0, 100}));
    EXPECT_EQ(ReadRectRow(grid, 1, kDensityDefaultDrawing), (ZKR_RECT{12, 0, 7, 0, 0}));
}

TEST_F(RectTable, RecordsOfTheTableAndBack) {
    EXPECT_EQ(RectRecords(grid, kDensityDefaultSaving), (std::vector<ZKR_RECT>{{0, 0, 0, 0, 100}}))
        << "the empty table";
    EXPECT_EQ(RectRecords(grid, kDensityDefaultDrawing), (std::vector<ZKR_RECT>{{0, 0, 0, 0, 0}}));

    const std::vector<ZKR_RECT> records = {{1, 2, 3, 4, 5}, {-7, 0, 100000, 2, 100}, {0, 0, 0, 0, 0}};
    SetRectRecords(grid, records);
    EXPECT_EQ(RectRecords(grid, kDensityDefaultSaving), records);
    EXPECT_EQ(grid.Cell(kRectX, 2), u"-7");

    grid.SetRow(3);
    selections.clear();
    SetRectRecords(grid, {{9, 9, 9, 9, 9}});
    EXPECT_EQ(RectRecords(grid, kDensityDefaultSaving), (std::vector<ZKR_RECT>{{9, 9, 9, 9, 9}}));
    EXPECT_EQ(selections.size(), 1u) << "the shrinking table selects its new last row";

    SetRectRecords(grid, {});
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_FALSE(RowHoldsRect(grid, 1));
}

} // namespace
