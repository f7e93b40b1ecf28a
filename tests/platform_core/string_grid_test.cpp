/*
 * Checks TStringGridModel through a fixture that records each OnSelectCell call with the cell
 * asked for and the cell current at that moment, refusing the move whenever allow is false. Row 0
 * is a header that can hold text but never be current, the handler runs before the current cell
 * changes, and a shrink that cuts off the current row forces a move that cannot be refused.
 */
#include "platform/core/string_grid.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/core/exception.h"

namespace {

// One run of the select-cell handler: the cell asked for and the current cell it saw.
struct Selection {
    // The order is col, row, rowSeen, colSeen, so {0, 3, 1, 0} reads: asked for column 0, row 3,
    // while row 1, column 0 was current.
    int col, row, rowSeen, colSeen;
    friend bool operator==(const Selection&, const Selection&) = default;
};

void PrintTo(const Selection& s, std::ostream* os) {
    *os << "to " << s.col << "," << s.row << " seen " << s.colSeen << "," << s.rowSeen;
}

class StringGrid : public testing::Test {
protected:
    StringGrid() {
        grid.OnSelectCell = [this](int col, int row, bool& canSelect) {
            // The grid is read inside the handler, so rowSeen and colSeen give the cell that was
            // current before the move.
            selections.push_back({col, row, grid.Row(), grid.Col()});
            canSelect = allow;
        };
    }
    // Labels rows 1..rowCount - 1 with their own numbers so a test can see whose text survives,
    // and forgets any selections the setup caused.
    void FillRows(int rowCount) {
        grid.SetRowCount(rowCount);
        for (int row = 1; row < rowCount; ++row)
            grid.SetCell(0, row, UnicodeString::FromInt(row));
        selections.clear();
    }

    TStringGridModel grid{5, 2};
    std::vector<Selection> selections;
    bool allow = true;
};

TEST_F(StringGrid, StartsEmptyOnTheFirstRowBelowTheHeader) {
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.Cell(4, 1), UnicodeString());
}

TEST_F(StringGrid, SettingRowOrColRunsTheHandlerWhileTheOldCellIsStillCurrent) {
    FillRows(4);
    EXPECT_TRUE(grid.SetRow(3));
    EXPECT_TRUE(grid.SetCol(4));
    // The second entry sees row 3 because SetRow had already taken effect before SetCol ran.
    EXPECT_EQ(selections, (std::vector<Selection>{{0, 3, 1, 0}, {4, 3, 3, 0}}));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 4);
}

TEST_F(StringGrid, SettingTheCurrentCellAgainRunsNothing) {
    FillRows(4);
    EXPECT_FALSE(grid.SetRow(1));
    EXPECT_FALSE(grid.SetCol(0));
    EXPECT_FALSE(grid.MoveTo(0, 1));
    EXPECT_TRUE(selections.empty());
}

TEST_F(StringGrid, ARefusedMoveKeepsTheCurrentCell) {
    FillRows(4);
    allow = false;
    // The handler still runs once; its refusal makes MoveTo return false and leaves row 1, column
    // 0 current.
    EXPECT_FALSE(grid.MoveTo(2, 3));
    EXPECT_EQ(selections.size(), 1u);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 0);
}

TEST_F(StringGrid, ShrinkingBelowTheCurrentRowSelectsTheNewLastRowFirst) {
    FillRows(5);
    grid.SetRow(4);
    selections.clear();
    allow = false; // a forced move cannot be refused

    int rowCountSeen = 0;
    UnicodeString cellSeen;
    grid.OnSelectCell = [&](int col, int row, bool& canSelect) {
        selections.push_back({col, row, grid.Row(), grid.Col()});
        rowCountSeen = grid.RowCount();
        cellSeen = grid.Cell(0, row);
        canSelect = false;
    };
    grid.SetRowCount(2);

    // Shrinking from 5 rows to 2 leaves row 1 as the last body row, so the move goes from row 4 to
    // row 1 despite canSelect being false.
    EXPECT_EQ(selections, (std::vector<Selection>{{0, 1, 4, 0}}));
    EXPECT_EQ(rowCountSeen, 5) << "the handler sees the table as it was";
    EXPECT_EQ(cellSeen, u"1");
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST_F(StringGrid, RowCountChangesThatKeepTheCurrentRowRunNothing) {
    FillRows(5);
    grid.SetRow(2);
    selections.clear();
    grid.SetRowCount(3); // row 2 is still inside
    grid.SetRowCount(6);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(StringGrid, RemovedRowsComeBackEmpty) {
    FillRows(4);
    grid.SetRowCount(2);
    grid.SetRowCount(4);
    EXPECT_EQ(grid.Cell(0, 1), u"1");
    EXPECT_EQ(grid.Cell(0, 2), UnicodeString());
    EXPECT_EQ(grid.Cell(0, 3), UnicodeString());
}

TEST_F(StringGrid, CellsAndMovesOutsideTheTableAreRefused) {
    FillRows(3);
    EXPECT_THROW(grid.SetRow(0), Exception) << "the header row cannot be current";
    EXPECT_THROW(grid.SetRow(3), Exception);
    EXPECT_THROW(grid.SetCol(5), Exception);
    EXPECT_THROW(grid.SetCol(-1), Exception);
    EXPECT_THROW(grid.Cell(0, 3), Exception);
    EXPECT_THROW(grid.SetCell(5, 1, u"x"), Exception);
    // One row would leave only the header, with no row that could be current.
    EXPECT_THROW(grid.SetRowCount(1), Exception);
    EXPECT_TRUE(selections.empty());
    grid.SetCell(2, 0, u"Width");
    EXPECT_EQ(grid.Cell(2, 0), u"Width");
}

TEST_F(StringGrid, ReportsEveryChangeButNotAnUnchangedCell) {
    int changes = 0;
    grid.OnChanged = [&] { ++changes; };
    grid.SetCell(0, 1, u"7");
    grid.SetCell(0, 1, u"7");
    grid.SetRowCount(3);
    grid.SetRow(2);
    // Three reports: the first SetCell, the row count change and the row move; setting the same
    // text again reports nothing.
    EXPECT_EQ(changes, 3);
    // A cell's own report, where one is bound, in place of the whole grid's.
    std::vector<std::pair<int, int>> cells;
    grid.OnCellChanged = [&](int col, int row) { cells.push_back({col, row}); };
    grid.SetCell(4, 2, u"9");
    grid.SetCell(4, 2, u"9");
    grid.SetRowCount(2);
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{4, 2}}));
    // The shrink adds one report even though it also moves the current row from 2 to 1, and the
    // cell change went to OnCellChanged alone.
    EXPECT_EQ(changes, 4);
}

} // namespace
