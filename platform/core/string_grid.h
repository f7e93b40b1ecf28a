#pragma once
// TStringGridModel: the cells and the current cell of a string grid, without a window. One
// fixed header row (row 0), no fixed column. The widget draws it and forwards the user's
// clicks and key moves; the program's own code reads and writes it directly.
//
// The select-cell rule: every change of the current cell, whether the user's or the program's
// (SetRow, SetCol, or SetRowCount leaving the current row outside the table), runs
// OnSelectCell for the new cell before the change takes effect, so that the handler still
// sees the previous Row() and Col(). Moving to the cell that is already current runs nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include "unicode_string.h"

class TStringGridModel {
public:
    // Receives the new column and row and a flag, true on entry; the handler may clear it to
    // refuse a move the user or SetRow/SetCol asked for.
    using TSelectCellEvent = std::function<void(int col, int row, bool& canSelect)>;

    // colCount >= 1 and rowCount >= 2 (the header row and at least one row). The current cell
    // starts at column 0 of row 1. Throws Exception otherwise.
    TStringGridModel(int colCount, int rowCount);

    int ColCount() const { return colCount_; }
    int RowCount() const { return static_cast<int>(cells_.size()) / colCount_; }
    int FixedRows() const { return 1; }
    int Row() const { return row_; }
    int Col() const { return col_; }

    // Rows added are empty; rows removed lose their cells. When the current row would fall
    // outside, the last row becomes current first (OnSelectCell runs for it; that move cannot
    // be refused). Throws Exception for fewer than 2 rows.
    void SetRowCount(int rowCount);

    // Move the current cell. Throws Exception for a row of the header or outside the table,
    // or a column outside it. Return whether the current cell changed.
    bool SetRow(int row) { return MoveTo(col_, row); }
    bool SetCol(int col) { return MoveTo(col, row_); }
    bool MoveTo(int col, int row);

    // The text of a cell, the header row included. Throws Exception outside the table.
    const UnicodeString& Cell(int col, int row) const;
    void SetCell(int col, int row, const UnicodeString& text);

    // A number that changes whenever a cell of the row changes, never 0. Revisions are unique in
    // the program: two rows of the same revision hold the same cells, also across copies of a
    // grid, so a reader can keep what it made of a row until its revision changes.
    std::uint64_t RowRevision(int row) const;

    TSelectCellEvent OnSelectCell;
    // Runs after any change of cells, row count or current cell (the widget repaints).
    std::function<void()> OnChanged;
    // When bound, runs instead of OnChanged after a change of one cell's text alone (the widget
    // repaints that cell only).
    std::function<void(int col, int row)> OnCellChanged;

private:
    std::size_t Index(int col, int row) const;
    void Changed() const;

    int colCount_;
    int row_ = 1;
    int col_ = 0;
    std::vector<UnicodeString> cells_; // row by row
    std::vector<std::uint64_t> rowRevisions_;
};
