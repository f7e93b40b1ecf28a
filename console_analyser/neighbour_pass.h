#pragma once
// The neighbour pass: one walk over every pixel and channel that compares each byte with the
// same channel of its eight neighbours (coordinates clamped to the picture, so a border pixel
// counts itself in place of a missing neighbour).

#include <cstdint>

struct NeighbourSums {
    // Sum over pixels and channels of |v - (sum of the eight neighbours) / 8| (integer division).
    std::int64_t noiseSum = 0;
    // Sum of the squared differences to the right, lower and lower-right neighbour; a missing
    // neighbour (last column, last row) gives 0 and is not clamped.
    std::int64_t sharpSum = 0;
};

// Histograms of the eight absolute differences |v - neighbour| of every pixel, by channel
// (index 0 blue, 1 green, 2 red) and value 0..255: by the smallest of the eight, the largest
// and their sum divided by 8 (truncated). Each channel of each table ends holding one entry
// per pixel. The pointers address caller-owned int32 [3][256] tables.
struct NeighbourDiffHistograms {
    std::int32_t (*minDiff)[256] = nullptr;
    std::int32_t (*maxDiff)[256] = nullptr;
    std::int32_t (*meanDiff)[256] = nullptr;
};

// Runs the pass over a width x height buffer of blue, green, red bytes, rows top to bottom
// without padding. With diffs (all three tables given), also sets those tables in the same
// walk. Width or height 0 gives zero sums (and zeroed tables).
NeighbourSums neighbourPass(const std::uint8_t* pixels, int width, int height,
                            const NeighbourDiffHistograms* diffs = nullptr);

// The pass over one row, adding to sums, for callers that get the picture a band of rows at a
// time: above and below are the rows around it (the row itself on the first and the last row),
// and hasBelow is false on the last row. Running it on every row of a picture in any order
// gives the sums of neighbourPass.
void neighbourRow(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                  bool hasBelow, int width, NeighbourSums& sums);
