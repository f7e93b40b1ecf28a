/*
 * Checks that CopyFromPixelBuffer and CopyToPixelBuffer carry packed three-byte pixels, row after
 * row, into a bitmap and back unchanged.
 */
#include "common/pixel_buffer.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

TEST(PixelBuffer, RoundTripKeepsEveryByteInRowOrder) {
    std::vector<std::uint8_t> pixels(5 * 3 * 3);
    // The values 1 to 45 make every byte distinct, so any reordering shows.
    std::iota(pixels.begin(), pixels.end(), std::uint8_t{1});
    TBitmap bitmap;
    CopyFromPixelBuffer(pixels.data(), 5, 3, bitmap);
    ASSERT_EQ(bitmap.Width(), 5);
    ASSERT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(bitmap.ScanLine(2)[0], 31) << "row 2 starts 2 x 15 bytes in";
    const auto back = CopyToPixelBuffer(bitmap);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), back.get()));
}

} // namespace
