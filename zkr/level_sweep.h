#pragma once
// The level map of the coding, computed without ever holding it: a sweep from the top row down
// that keeps one row of levels over the columns where records begin or end, and a tree over those
// columns that tells which record is on top of each (a record one row high and a few columns wide
// is simply laid over its row). The cost grows with the records and with the rows where they
// begin or end, not with the records' area, and the memory with the records alone, so a file can
// be sized up before anything the size of its picture exists. The editor's grey map, another map
// of rectangles painted in order, is drawn by the same sweep (SweepRectangles).
//
// The map it stands for: every position starts at the background level; each record with positive
// width and height paints, in record order, `height` runs of `width` positions that begin at
// (y + i) x width_of_picture + x in the row-major map, clipped to the map. A run that passes the end
// of its row goes on at the start of the next row; the last record to paint a position holds it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "zkr/zkr_types.h"

namespace zkr {

// One band of the map, handed on from the top row down: rows [firstRow, endRow), which are alike.
// columns holds ascending column numbers from 0 to the picture's width, the same for every band
// of one sweep, and levels[s] is the level of columns [columns[s], columns[s + 1]) in every row of
// the band. changed holds spans [first, second) of those column segments, in no particular order
// and maybe overlapping, outside which levels is as it was for the band before (for the first
// band it covers all of them).
struct MapBand {
    std::int64_t firstRow, endRow;
    const std::vector<std::int64_t>& columns;
    const std::vector<std::uint8_t>& levels;
    const std::vector<std::pair<std::size_t, std::size_t>>& changed;
};

// Takes one band; returning false stops the sweep.
using BandSink = std::function<bool(const MapBand&)>;

// Calls band for the rows of the level map from top to bottom, in bands of rows that are alike.
// Levels are taken as stored (the caller checks them).
void SweepLevelMap(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects,
                   const BandSink& band);

// A rectangle that paints one byte over the map: rows [rowBegin, rowEnd), columns [colBegin,
// colEnd), inside a width x height map.
struct MapRectangle {
    std::int32_t rowBegin, rowEnd;
    std::int32_t colBegin, colEnd;
    std::uint8_t level;
};

// The sweep for any map made of rectangles painted in order over a background (the level map's
// runs become such rectangles, and the editor's grey map is one): every position holds the level
// of the last rectangle that covers it, or background where none does. Rectangles must lie inside
// the map; empty ones paint nothing. Calls band as SweepLevelMap does.
void SweepRectangles(std::int64_t width, std::int64_t height, std::uint8_t background,
                     std::vector<MapRectangle> rectangles, const BandSink& band);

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
