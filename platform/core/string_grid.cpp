/*
 * Keeps a string grid's cells in one row-major vector, with a revision number per row and the
 * current cell. Every cell access goes through Index, which checks bounds and throws. Moves of the
 * current cell run OnSelectCell before col_ and row_ change, and changes end in Changed or
 * OnCellChanged.
 */
#include "platform/core/string_grid.h"

#include <atomic>
#include <string>

#include "platform/core/exception.h"

namespace {
// Also used for bad sizes: the constructor and SetRowCount pass the rejected counts as column and
// row.
[[noreturn]] void ThrowOutOfRange(int col, int row) {
    throw Exception("Grid index out of range: column " + std::to_string(col) + ", row " +
                    std::to_string(row));
}

// One atomic counter for the whole process, so grids on different threads never draw the same
// number; the first number handed out is 1.
std::uint64_t NewRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
} // namespace

TStringGridModel::TStringGridModel(int colCount, int rowCount) : colCount_(colCount) {
    if (colCount < 1 || rowCount < 2) ThrowOutOfRange(colCount, rowCount);
    cells_.resize(static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount));
    // All rows start empty, so they share one revision.
    rowRevisions_.assign(static_cast<std::size_t>(rowCount), NewRevision());
}

void TStringGridModel::SetRowCount(int rowCount) {
    if (rowCount < 2) ThrowOutOfRange(col_, rowCount);
    if (rowCount == RowCount()) return;
    if (row_ >= rowCount) {
        // The handler runs while the table still holds every row, the current one included.
        bool canSelect = true;
        if (OnSelectCell) OnSelectCell(col_, rowCount - 1, canSelect);
        row_ = rowCount - 1;
    }
    // Both sizes are taken before either changes: running out of memory leaves the table whole.
    rowRevisions_.reserve(static_cast<std::size_t>(rowCount));
    cells_.resize(static_cast<std::size_t>(colCount_) * static_cast<std::size_t>(rowCount));
    // Growing from 4 to 6 rows gives rows 4 and 5 one fresh revision; rows kept keep theirs.
    rowRevisions_.resize(static_cast<std::size_t>(rowCount), NewRevision()); // rows added are empty
    Changed();
}

bool TStringGridModel::MoveTo(int col, int row) {
    if (col < 0 || col >= colCount_ || row < FixedRows() || row >= RowCount()) ThrowOutOfRange(col, row);
    if (col == col_ && row == row_) return false;
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(col, row, canSelect);
    if (!canSelect) return false;
    // The handler may have shrunk the table under the cell it was asked about.
    if (row >= RowCount()) return false;
    col_ = col;
    row_ = row;
    Changed();
    return true;
}

const UnicodeString& TStringGridModel::Cell(int col, int row) const {
    return cells_[Index(col, row)];
}

void TStringGridModel::SetCell(int col, int row, const UnicodeString& text) {
    UnicodeString& cell = cells_[Index(col, row)];
    // The same text again changes nothing: no new revision, no callback.
    if (cell == text) return;
    cell = text;
    rowRevisions_[static_cast<std::size_t>(row)] = NewRevision();
    if (OnCellChanged)
        OnCellChanged(col, row);
    else
        Changed();
}

std::uint64_t TStringGridModel::RowRevision(int row) const {
    if (row < 0 || row >= RowCount()) ThrowOutOfRange(0, row);
    return rowRevisions_[static_cast<std::size_t>(row)];
}

std::size_t TStringGridModel::Index(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) ThrowOutOfRange(col, row);
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) +
           static_cast<std::size_t>(col);
}

void TStringGridModel::Changed() const {
    if (OnChanged) OnChanged();
}
