/*
 * Keeps the rectangle table's rules on a string grid model, with row 0 as the header and each
 * later row as one rectangle. The editing functions change row counts and cell texts and keep the
 * table at two rows or more. ReadRectRow turns a row's texts into a ZKR_RECT; RectRecords and
 * RectRecordsCache gather those records, and the cache rereads only the rows whose revision
 * changed.
 */
#include "editor/rect_table.h"

#include <algorithm>

namespace {
const char16_t* const kHeader[kRectColumnCount] = {u"X", u"Y", u"Width", u"Height", u"Density"};

void CopyRow(TStringGridModel& grid, int from, int to) {
    for (int col = 0; col < kRectColumnCount; ++col)
        grid.SetCell(col, to, grid.Cell(col, from));
}
} // namespace

TStringGridModel NewRectGrid() {
    TStringGridModel grid(kRectColumnCount, 2);
    WriteRectHeader(grid);
    return grid;
}

void WriteRectHeader(TStringGridModel& grid) {
    for (int col = 0; col < kRectColumnCount; ++col)
        grid.SetCell(col, 0, kHeader[col]);
}

bool RowHoldsRect(const TStringGridModel& grid, int row) {
    return !grid.Cell(kRectX, row).IsEmpty();
}

int RectItemCount(const TStringGridModel& grid) {
    // A table of more or fewer than two rows counts every row after the header, even one whose X
    // cell is empty, so 4 rows give 3; only a two-row table looks at its one row.
    if (grid.RowCount() != 2) return grid.RowCount() - 1;
    return RowHoldsRect(grid, 1) ? 1 : 0;
}

int RowForNewRect(TStringGridModel& grid) {
    const int n = grid.RowCount();
    // The last row is reused only when its X cell is empty: the empty table gives row 1 unchanged,
    // while 3 rows whose row 2 is filled grow to 4 and give 3.
    if (!RowHoldsRect(grid, n - 1)) return n - 1;
    grid.SetRowCount(n + 1);
    return n;
}

void DeleteCurrentRect(TStringGridModel& grid) {
    if (grid.RowCount() == 2) {
        EmptyRow(grid, 1);
        return;
    }
    // Each row from the current one to the second-last takes the row below it. For example, 5 rows
    // with row 2 current copy 3 to 2 and 4 to 3, then row 4 is dropped.
    for (int row = grid.Row(); row <= grid.RowCount() - 2; ++row)
        CopyRow(grid, row + 1, row);
    grid.SetRowCount(grid.RowCount() - 1);
}

void ClearRects(TStringGridModel& grid) {
    grid.SetRowCount(2);
    EmptyRow(grid, 1);
}

void EmptyRow(TStringGridModel& grid, int row) {
    for (int col = 0; col < kRectColumnCount; ++col)
        grid.SetCell(col, row, UnicodeString());
}

ZKR_RECT ReadRectRow(const TStringGridModel& grid, int row, int densityDefault) {
    return {grid.Cell(kRectX, row).ToIntDef(0), grid.Cell(kRectY, row).ToIntDef(0),
            grid.Cell(kRectWidth, row).ToIntDef(0), grid.Cell(kRectHeight, row).ToIntDef(0),
            grid.Cell(kRectDensity, row).ToIntDef(densityDefault)};
}

void WriteRectRow(TStringGridModel& grid, int row, const ZKR_RECT& rect) {
    const int values[kRectColumnCount] = {rect.x, rect.y, rect.width, rect.height, rect.density};
    for (int col = 0; col < kRectColumnCount; ++col)
        grid.SetCell(col, row, UnicodeString::FromInt(values[col]));
}

void WriteRectDensity(TStringGridModel& grid, int row, int density) {
    grid.SetCell(kRectDensity, row, UnicodeString::FromInt(density));
}

std::vector<ZKR_RECT> RectRecords(const TStringGridModel& grid, int densityDefault) {
    std::vector<ZKR_RECT> records;
    records.reserve(static_cast<std::size_t>(grid.RowCount() - 1));
    for (int row = 1; row < grid.RowCount(); ++row)
        records.push_back(ReadRectRow(grid, row, densityDefault));
    return records;
}

const std::vector<ZKR_RECT>& RectRecordsCache::Records(const TStringGridModel& grid, int densityDefault) {
    // The default decides what an empty density cell reads as, so a new default drops every stored
    // revision and all rows are read again.
    if (densityDefault != densityDefault_) revisions_.clear();
    densityDefault_ = densityDefault;
    const auto rows = static_cast<std::size_t>(grid.RowCount() - 1);
    // A failure to grow leaves rows unread (revision 0), never a stale record taken for read.
    revisions_.resize(std::min(revisions_.size(), rows));
    records_.resize(rows);
    revisions_.resize(rows, 0);
    for (std::size_t i = 0; i < rows; ++i) {
        const int row = static_cast<int>(i) + 1;
        const std::uint64_t revision = grid.RowRevision(row);
        if (revisions_[i] == revision) continue;
        records_[i] = ReadRectRow(grid, row, densityDefault);
        revisions_[i] = revision;
    }
    // The reference points into this cache and holds only until the next call, which may resize
    // it.
    return records_;
}

void SetRectRecords(TStringGridModel& grid, const std::vector<ZKR_RECT>& records) {
    // For example, 3 records give 4 rows; no records give 2, with row 1 blanked below.
    const int rowCount = std::max(2, static_cast<int>(records.size()) + 1);
    grid.SetRowCount(rowCount);
    if (records.empty()) EmptyRow(grid, 1);
    for (std::size_t i = 0; i < records.size(); ++i)
        WriteRectRow(grid, static_cast<int>(i) + 1, records[i]);
}
