/*
 * Checks bitmapResample, which fills a destination bitmap, already sized by the caller, from a
 * source bitmap by nearest pixel. Each source pixel is labelled with its own column and row, so
 * reading the destination back shows which source pixel every destination pixel took. Same-size,
 * empty and null cases are checked as well.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "common/bitmap_resample.h"

namespace {

// Every pixel says where it came from: blue = column, green = row, red = a marker.
TBitmap labelled(int width, int height) {
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Three bytes per pixel; the labels are single bytes, so they stay exact only for
            // sides up to 256.
            std::uint8_t* pixel = bitmap.ScanLine(y) + 3 * x;
            pixel[0] = static_cast<std::uint8_t>(x), pixel[1] = static_cast<std::uint8_t>(y), pixel[2] = 0xAA;
        }
    return bitmap;
}

// The source (column, row) that each destination pixel took, row by row.
std::vector<std::pair<int, int>> origins(const TBitmap& bitmap) {
    std::vector<std::pair<int, int>> taken;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint8_t* pixel = bitmap.ScanLine(y) + 3 * x;
            // A pixel without the 0xAA marker was never copied from a labelled source pixel.
            EXPECT_EQ(pixel[2], 0xAA) << "pixel " << x << "," << y << " not written";
            taken.emplace_back(pixel[0], pixel[1]);
        }
    return taken;
}

struct ResampleCase {
    int sw, sh, dw, dh;
    std::vector<std::pair<int, int>> expected;
};

TEST(BitmapResample, TakesNearestPixelsWithCornersAligned) {
    // The expected origins match column = x*(sw-1)/(dw-1) rounded down, and likewise for rows, so
    // the first and last pixels line up: 4 to 2 gives 0*3/1=0 and 1*3/1=3, and 2 to 4 gives 0,
    // 1/3, 2/3, 1, that is 0, 0, 0, 1.
    const ResampleCase cases[] = {
        {4, 4, 2, 2, {{0, 0}, {3, 0}, {0, 3}, {3, 3}}},
        {2,
         2,
         4,
         4,
         {{0, 0},
          {0, 0},
          {0, 0},
          {1, 0},
          {0, 0},
          {0, 0},
          {0, 0},
          {1, 0},
          {0, 0},
          {0, 0},
          {0, 0},
          {1, 0},
          {0, 1},
          {0, 1},
          {0, 1},
          {1, 1}}},
        {3, 2, 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {5, 3, 3, 2, {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 2}}},
        // A side of 1 takes the first column or row.
        {4, 4, 1, 3, {{0, 0}, {0, 1}, {0, 3}}},
        {4, 4, 3, 1, {{0, 0}, {1, 0}, {3, 0}}},
        {4, 4, 1, 1, {{0, 0}}},
        {1, 1, 3, 2, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const ResampleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        const TBitmap source = labelled(c.sw, c.sh);
        TBitmap destination;
        destination.SetSize(c.dw, c.dh);
        // The destination's size is set before the call and must come back unchanged.
        bitmapResample(&source, &destination);
        EXPECT_EQ(destination.Width(), c.dw);
        EXPECT_EQ(destination.Height(), c.dh);
        EXPECT_EQ(origins(destination), c.expected);
    }
}

TEST(BitmapResample, SameSizeGivesAnExactCopyAndLeavesTheSourceAlone) {
    const TBitmap source = labelled(7, 5);
    const TBitmap before = source;
    TBitmap destination;
    destination.SetSize(7, 5);
    bitmapResample(&source, &destination);
    for (int y = 0; y < 5; ++y) {
        // 21 bytes is one row of 7 pixels at 3 bytes each; the second check proves that the source
        // was only read.
        EXPECT_EQ(std::vector<std::uint8_t>(destination.ScanLine(y), destination.ScanLine(y) + 21),
                  std::vector<std::uint8_t>(source.ScanLine(y), source.ScanLine(y) + 21));
        EXPECT_EQ(std::vector<std::uint8_t>(source.ScanLine(y), source.ScanLine(y) + 21),
                  std::vector<std::uint8_t>(before.ScanLine(y), before.ScanLine(y) + 21));
    }
}

TEST(BitmapResample, EmptySourceOrDestinationOrNullChangesNothing) {
    const TBitmap empty;
    TBitmap destination = labelled(2, 2);
    // Neither an empty nor a null source may touch the labelled destination.
    bitmapResample(&empty, &destination);
    bitmapResample(nullptr, &destination);
    EXPECT_EQ(origins(destination), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));

    const TBitmap source = labelled(2, 2);
    TBitmap noRows;
    noRows.SetSize(3, 0);
    // A destination with no rows, or no destination at all, must be left alone without failing.
    bitmapResample(&source, &noRows);
    bitmapResample(&source, nullptr);
    EXPECT_EQ(noRows.Height(), 0);
}

} // namespace
