#pragma once
// The image-quality measurement: a picture file reduced to its size, colour count,
// brightness, contrast, noise and sharpness.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/colour_table.h"
#include "console_analyser/neighbour_pass.h"

#include "console_analyser/photo_info.h"

// Decodes the file named by info->name by its extension and fills every number of info.
// Returns 0. For an unknown extension prints "wrong extension!\n" on standard output and
// returns -1, leaving info unchanged. Decoding errors (Exception) and a failed colour table
// (std::bad_alloc) pass to the caller.
int analyze(PhotoInfo* info);

// The measurement of a decoded width x height buffer (blue, green, red; rows top to bottom, no
// padding): fills colors, width, height, brightness, contrast, noise and sharpness of info.
// A picture without pixels gets 0 in every figure.
void measurePixels(const std::uint8_t* pixels, int width, int height, PhotoInfo& info);

// The measurement fed a band of rows at a time, top to bottom, as a decoder hands them over:
// each band's colours are counted and its rows compared with their neighbours while they are
// still in the cache, and the picture never has to exist whole. The last two rows of each band
// are kept for the comparisons the next band completes. The colour table lists its colours,
// which gives the luminance histogram as one bin a colour instead of one a pixel.
class BandMeasurement {
public:
    // For a picture of width x height pixels, both at least 1. Throws std::bad_alloc when the
    // colour table cannot be had.
    BandMeasurement(int width, int height);

    // Rows firstRow .. firstRow + rowCount - 1 (rowCount >= 1), back to back; the bands come
    // in order and cover the picture once.
    void add(int firstRow, int rowCount, const std::uint8_t* rows);

    // Once every row has been added: fills every figure of info.
    void finish(PhotoInfo& info);

private:
    int width_;
    int height_;
    std::size_t rowBytes_;
    ColourTable table_;
    NeighbourSums sums_;
    std::vector<std::uint8_t> kept_[2];
};
