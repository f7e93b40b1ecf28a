#pragma once
// The level map of the coding, computed without ever holding it: a sweep from the top row down
// that keeps one row of levels over the columns where records begin or end, and a tree over those
// columns that tells which record is on top of each. The cost grows with the records and with the
// rows where they begin or end, not with the records' area, and the memory with the records
// alone, so a file can be sized up before anything the size of its picture exists.
//
// The map it stands for: every position starts at the background level; each record with positive
// width and height paints, in record order, `height` runs of `width` positions that begin at
// (y + i) x width_of_picture + x in the row-major map, clipped to the map. A run that passes the end
// of its row goes on at the start of the next row; the last record to paint a position holds it.

#include <cstdint>
#include <functional>
#include <vector>

#include "zkr/zkr_types.h"

namespace zkr {

// Calls band(firstRow, endRow, columns, levels) for the rows of the map from top to bottom, in
// bands of rows that are alike: columns holds ascending column numbers from 0 to the picture's
// width, and levels[s] is the level of columns [columns[s], columns[s + 1]) in every row of the
// band. Stops early when band returns false. Levels are taken as stored (the caller checks them).
void SweepLevelMap(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects,
                   const std::function<bool(std::int64_t, std::int64_t, const std::vector<std::int64_t>&,
                                            const std::vector<std::uint8_t>&)>& band);

// One used level's block grid: bw x bh blocks of 8 x 8 scaled pixels.
struct LevelGrid {
    int c = 0;
    std::int64_t bw = 0, bh = 0;
};

// Calls needed(grid index, begin, end) for each run [begin, end) of blocks, numbered within the
// grid, that holds at least one pixel of the grid's own level, each block once; per grid in
// ascending order. Grids must be non-empty. Stops early when needed returns false.
void ForNeededBlocks(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects,
                     const std::vector<LevelGrid>& grids,
                     const std::function<bool(std::size_t, std::int64_t, std::int64_t)>& needed);

} // namespace zkr
