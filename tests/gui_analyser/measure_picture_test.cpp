// The worker's measurement (steps M1 to M7) into the tables of Unit2.
#include <gtest/gtest.h>
#include <numeric>

#include "console_analyser/luminance.h"
#include "gui_analyser/unit2.h"
#include "tests/support/photo_like.h"

namespace {

// Totals all 256 bins of one table in 64 bits.
std::int64_t Sum(const std::int32_t* table) {
    return std::accumulate(table, table + 256, std::int64_t{0});
}

} // namespace

// A lone pixel has only itself to compare with, so every neighbour-difference table puts its one
// count in bin 0.
TEST(MeasurePicture, OnePixelIsItsOwnNeighbourEverywhere) {
    const std::uint8_t pixel[3] = {10, 200, 90};
    MeasurePicture(pixel, 1, 1);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(minDiffHist[c][0], 1);
        EXPECT_EQ(maxDiffHist[c][0], 1);
        EXPECT_EQ(meanDiffHist[c][0], 1);
    }
    // The bytes are blue, green, red in that order.
    EXPECT_EQ(blueHist[10], 1);
    EXPECT_EQ(greenHist[200], 1);
    EXPECT_EQ(redHist[90], 1);
    for (int l = 0; l <= 100; ++l)
        EXPECT_EQ(contrastCurve[l], 0);
    EXPECT_EQ(brightness, luminanceBin(10, 200, 90) - 128);
    EXPECT_EQ(contrast, 0);
    EXPECT_EQ(noise, 0);
    EXPECT_EQ(sharpness, 0);
}

// A 61 x 37 picture gives 2257 pixels, and every table must total exactly that.
TEST(MeasurePicture, EveryTableCountsEveryPixelAndTheCurveNeverFalls) {
    const TBitmap photo = MakePhotoLike(61, 37, 3);
    MeasurePicture(photo.ScanLine(0), photo.Width(), photo.Height());
    const std::int64_t pixels = 61 * 37;
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Sum(minDiffHist[c]), pixels);
        EXPECT_EQ(Sum(maxDiffHist[c]), pixels);
        EXPECT_EQ(Sum(meanDiffHist[c]), pixels);
    }
    for (const std::int32_t* table : {redHist, greenHist, blueHist, lumHist})
        EXPECT_EQ(Sum(table), pixels);
    EXPECT_EQ(contrastCurve[0], 0);
    for (int l = 1; l <= 100; ++l)
        EXPECT_GE(contrastCurve[l], contrastCurve[l - 1]) << l;
    // Finds the lowest and highest occupied luminance bins. The loops stay inside the table
    // because its sum is nonzero.
    int lowest = 0, highest = 255;
    while (lumHist[lowest] == 0)
        ++lowest;
    while (lumHist[highest] == 0)
        --highest;
    // The top of the curve is the full luminance spread, and the reported contrast is the entry at
    // 80.
    EXPECT_EQ(contrastCurve[100], highest - lowest);
    EXPECT_EQ(contrast, contrastCurve[80]);
}

TEST(MeasurePicture, AFlatPictureHasNoContrastNoiseOrSharpness) {
    std::vector<std::uint8_t> flat(7 * 5 * 3, 0);
    // Byte 0 of each triple is blue, so every pixel is blue 40, green 120 and red 120.
    for (std::size_t i = 0; i < flat.size(); ++i)
        flat[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 40 : 120);
    MeasurePicture(flat.data(), 7, 5);
    for (int l = 0; l <= 100; ++l)
        EXPECT_EQ(contrastCurve[l], 0);
    EXPECT_EQ(contrast, 0);
    EXPECT_EQ(noise, 0);
    EXPECT_EQ(sharpness, 0);
    // All 35 pixels of the 7 x 5 picture fall in bin 0.
    EXPECT_EQ(maxDiffHist[0][0], 35);
}
