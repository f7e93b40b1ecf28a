#pragma once
// The rectangle table's rules over the grid's cells. Row 0 is the header; every later row is one
// rectangle in picture pixels: X, Y, Width, Height and its Density, each the "%i" text of a number.
// The empty table is two rows with every cell of row 1 empty; a row holds a rectangle when its X
// cell is not empty. None of these operations leaves fewer than two rows.

#include <cstdint>
#include <vector>

#include "platform/core/string_grid.h"
#include "zkr/zkr_types.h"

enum RectColumn { kRectX, kRectY, kRectWidth, kRectHeight, kRectDensity };
constexpr int kRectColumnCount = 5;

// The density a cell that holds no number stands for: selecting a row and saving take 100,
// drawing the grey map takes 0. Coordinates always default to 0.
constexpr int kDensityDefaultSelecting = 100;
constexpr int kDensityDefaultSaving = 100;
constexpr int kDensityDefaultDrawing = 0;

// A grid of the table's shape: five columns, the header cells written, one empty row.
TStringGridModel NewRectGrid();
void WriteRectHeader(TStringGridModel& grid);

bool RowHoldsRect(const TStringGridModel& grid, int row);

// The number of rectangles the "Items: " panel shows: RowCount - 1, except that the single row
// of a two-row table counts only when its X cell is not empty.
int RectItemCount(const TStringGridModel& grid);

// The row a new rectangle goes into: a row appended after the last one when that holds a
// rectangle (or anything in X), otherwise the last (the empty row 1 of the empty table).
int RowForNewRect(TStringGridModel& grid);

// Removes the current row's rectangle: with two rows, row 1 is emptied whatever is current;
// otherwise the rows below move up one and the last row goes. When the current row was the last,
// the grid selects the new last row (its select-cell handler runs); otherwise the current row
// keeps its index and now holds the next rectangle.
void DeleteCurrentRect(TStringGridModel& grid);

// Back to the empty table. A current row below row 1 moves to row 1 first, while row 1 still
// holds its rectangle.
void ClearRects(TStringGridModel& grid);

void EmptyRow(TStringGridModel& grid, int row);

// A row as numbers: each cell's ToIntDef, 0 for the coordinates and densityDefault for the density.
ZKR_RECT ReadRectRow(const TStringGridModel& grid, int row, int densityDefault);
void WriteRectRow(TStringGridModel& grid, int row, const ZKR_RECT& rect);
void WriteRectDensity(TStringGridModel& grid, int row, int density);

// Every row from row 1 as ReadRectRow gives it. For saving (density default 100) the empty table
// gives the one record {0, 0, 0, 0, 100}; for drawing (default 0) a rectangle of no size.
std::vector<ZKR_RECT> RectRecords(const TStringGridModel& grid, int densityDefault);

// RectRecords kept between calls: a row is read again only when it changed (its revision), so a
// redraw of a table of a million rows costs the rows edited since the last one, not a million
// conversions. Serves any grid; one grid at a time keeps it quick.
class RectRecordsCache {
public:
    const std::vector<ZKR_RECT>& Records(const TStringGridModel& grid, int densityDefault);

private:
    int densityDefault_ = 0;
    std::vector<ZKR_RECT> records_;
    std::vector<std::uint64_t> revisions_; // of the row each record was read from; 0: none
};

// The records of a file into the table: RowCount = records + 1 (at least 2), each row "%i".
// Setting the row count may make the grid select its new last row first.
void SetRectRecords(TStringGridModel& grid, const std::vector<ZKR_RECT>& records);
