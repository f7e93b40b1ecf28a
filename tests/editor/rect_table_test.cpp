/*
 * Checks the rectangle table kept in a string grid model. Row 0 is the header, and rows 1 on hold
 * one rectangle each. The helpers count, append, delete, clear, read and write rows, convert the
 * whole table to records and back, and cache those records by row revision. The fixture records
 * every select-cell event, so each test can check which changes fire a selection and what the grid
 * showed the handler at that moment.
 */
#include "editor/rect_table.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A table with a select-cell handler that records the row it was asked for and the row that
// was current then, and the X cell of the new row as the handler saw it.
class RectTable : public testing::Test {
protected:
    // One select-cell event: the row asked for, the row current while the handler ran, and the X
    // text the asked-for row held then.
    struct Selection {
        int row, rowSeen;
        UnicodeString xSeen;
        friend bool operator==(const Selection&, const Selection&) = default;
    };

    // The handler ignores the column and the allow flag. Reading grid.Row() inside it shows
    // whether the event came before the current row moved.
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
    // Cells that do not parse read -1, so an empty X still shows in the list.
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

// While the table has two rows, the count is 1 only if row 1's X cell holds text; a density alone
// counts nothing. With four rows it gives 3, one per row below the header.
TEST_F(RectTable, ItemCountLooksOnlyAtTheXCellOfASingleRow) {
    WriteRectDensity(grid, 1, 70); // the density box writes into the empty row
    EXPECT_EQ(RectItemCount(grid), 0);
    EXPECT_EQ(RowForNewRect(grid), 1) << "a row without X takes the new rectangle";
    grid.SetCell(kRectX, 1, u"0");
    EXPECT_EQ(RectItemCount(grid), 1);
    grid.SetRowCount(4); // beyond two rows every row counts, filled or not
    EXPECT_EQ(RectItemCount(grid), 3);
}

// The first call reuses the empty row 1. The next grows the table to three rows and returns row 2,
// with no select-cell event.
TEST_F(RectTable, NewRectanglesAreAppendedAfterTheLastFilledRow) {
    Fill(1);
    EXPECT_EQ(grid.RowCount(), 2) << "the first rectangle goes into the empty row 1";
    EXPECT_EQ(RowForNewRect(grid), 2);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_TRUE(selections.empty()) << "growing the table selects nothing";
}

// The table keeps its two rows, so the last rectangle is erased in place, density included. The
// current row stays 1 and no event fires.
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

// The event asks for row 2 while row 3 is still current, so the handler sees the old row index.
TEST_F(RectTable, DeletingTheLastRectangleSelectsThePreviousOne) {
    Fill(3);
    grid.SetRow(3);
    selections.clear();
    DeleteCurrentRect(grid);
    EXPECT_EQ(Xs(), (std::vector<int>{10, 20}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(selections, (std::vector<Selection>{{2, 3, u"20"}}));
}

// The row below moves up into the deleted one, so row 2 now holds {30, 3, 5, 6, 43}. Since the
// index stays valid, no event fires.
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

// The one event selects row 1 before the rows are emptied, so the handler still reads X 10 there
// with row 3 current.
TEST_F(RectTable, ClearingSelectsRowOneWhileItStillHoldsTheFirstRectangle) {
    Fill(3);
    grid.SetRow(3);
    selections.clear();
    ClearRects(grid);
    EXPECT_EQ(selections, (std::vector<Selection>{{1, 3, u"10"}}));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_FALSE(RowHoldsRect(grid, 1));
}

// Text that does not parse reads 0, and " 7" with its leading space reads 7. An empty density
// takes the default passed in: 100 for selecting, 0 for drawing.
TEST_F(RectTable, RowsReadWithTheirDefaults) {
    grid.SetCell(kRectX, 1, u"12");
    grid.SetCell(kRectY, 1, u"abc");
    grid.SetCell(kRectWidth, 1, u" 7");
    grid.SetCell(kRectDensity, 1, u"");
    EXPECT_EQ(ReadRectRow(grid, 1, kDensityDefaultSelecting), (ZKR_RECT{12, 0, 7, 0, 100}));
    EXPECT_EQ(ReadRectRow(grid, 1, kDensityDefaultDrawing), (ZKR_RECT{12, 0, 7, 0, 0}));
}

// An empty table gives one record of zeros with the default density, not an empty list. Records
// written and read back come out equal, a density of 0 included, so a written 0 stays apart from
// an empty cell.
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
    // Going from three records to one removes the current row 3, which fires the one event.
    SetRectRecords(grid, {{9, 9, 9, 9, 9}});
    EXPECT_EQ(RectRecords(grid, kDensityDefaultSaving), (std::vector<ZKR_RECT>{{9, 9, 9, 9, 9}}));
    EXPECT_EQ(selections.size(), 1u) << "the shrinking table selects its new last row";

    SetRectRecords(grid, {});
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_FALSE(RowHoldsRect(grid, 1));
}

// The cache gives what a fresh read gives after every kind of change, and reads again only the
// rows that changed.
TEST_F(RectTable, CachedRecordsFollowEveryChangeOfTheTable) {
    struct Step {
        const char* name;
        std::function<void(TStringGridModel&)> change;
        int density;
    };
    // Some steps change the grid and some only switch the default density, so the cache has to
    // follow both kinds of change.
    const Step steps[] = {
        {"the empty table", [](TStringGridModel&) {}, kDensityDefaultDrawing},
        {"records of a file",
         [](TStringGridModel& g) {
             SetRectRecords(g, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}});
         },
         kDensityDefaultDrawing},
        {"one cell", [](TStringGridModel& g) { g.SetCell(kRectWidth, 2, u"80"); }, kDensityDefaultDrawing},
        {"a density emptied", [](TStringGridModel& g) { g.SetCell(kRectDensity, 1, u""); },
         kDensityDefaultDrawing},
        {"another default", [](TStringGridModel&) {}, kDensityDefaultSaving},
        {"the middle row deleted",
         [](TStringGridModel& g) {
             g.SetRow(2);
             DeleteCurrentRect(g);
         },
         kDensityDefaultSaving},
        {"a row appended",
         [](TStringGridModel& g) {
             WriteRectRow(g, RowForNewRect(g), {21, 22, 23, 24, 25});
         },
         kDensityDefaultSaving},
        {"shrunk and grown again",
         [](TStringGridModel& g) {
             // Rows removed and added back get new revisions, so the cache cannot reuse what it
             // read for the old rows 2 and 3.
             g.SetRowCount(2);
             g.SetRowCount(4);
         },
         kDensityDefaultDrawing},
        {"cleared", [](TStringGridModel& g) { ClearRects(g); }, kDensityDefaultDrawing},
        {"records of another file",
         [](TStringGridModel& g) {
             SetRectRecords(g, {{31, 32, 33, 34, 35}, {1, 2, 3, 4, 5}});
         },
         kDensityDefaultDrawing},
    };
    RectRecordsCache cache;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(grid);
        EXPECT_EQ(cache.Records(grid, step.density), RectRecords(grid, step.density));
    }

    // Another grid, made apart, whose rows hold other numbers.
    TStringGridModel other = NewRectGrid();
    // Reading another grid and then the first one again checks that the cache never hands out one
    // grid's rows for the other.
    SetRectRecords(other, {{7, 7, 7, 7, 7}, {8, 8, 8, 8, 8}});
    EXPECT_EQ(cache.Records(other, kDensityDefaultDrawing), RectRecords(other, kDensityDefaultDrawing));
    EXPECT_EQ(cache.Records(grid, kDensityDefaultDrawing), RectRecords(grid, kDensityDefaultDrawing));
}

// Rewriting row 1 leaves row 2's revision alone, and writing the same text keeps row 1's. Rows cut
// off by SetRowCount and added again start with a new revision.
TEST(StringGridRevisions, ARowsRevisionChangesWithItsCellsAlone) {
    TStringGridModel grid(2, 3);
    const std::uint64_t first = grid.RowRevision(1), second = grid.RowRevision(2);
    grid.SetCell(0, 1, u"a");
    EXPECT_NE(grid.RowRevision(1), first);
    EXPECT_EQ(grid.RowRevision(2), second);
    const std::uint64_t written = grid.RowRevision(1);
    grid.SetCell(0, 1, u"a"); // the same text
    EXPECT_EQ(grid.RowRevision(1), written);
    grid.SetRowCount(2);
    grid.SetRowCount(3);
    EXPECT_NE(grid.RowRevision(2), second) << "a row added again is a new row";
}

} // namespace
