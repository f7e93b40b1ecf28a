#include "platform/core/bitmap.h"
#include "platform/core/exception.h"
#include "tests/support/memory_peak.h"

#include <gtest/gtest.h>

namespace {

TEST(Bitmap, SetSizeRefusesPicturesBeyondTwoGigabytes) {
    TBitmap bitmap;
    EXPECT_THROW(bitmap.SetSize(50000, 50000), Exception);
    EXPECT_THROW(bitmap.SetSize(-1, 10), Exception);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_TRUE(PictureSizeAllowed(26754, 26754)); // 2,147,354,748 bytes
    EXPECT_FALSE(PictureSizeAllowed(26755, 26755));
    EXPECT_FALSE(PictureSizeAllowed(0x7FFFFFFF, 0x7FFFFFFF)); // no overflow on the way
    EXPECT_TRUE(PictureSizeAllowed(715827882, 1));
    EXPECT_FALSE(PictureSizeAllowed(715827883, 1));
}

TEST(Bitmap, ScanLinesAreContiguousRowsStartingBlack) {
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    EXPECT_EQ(bitmap.ScanLine(1), bitmap.ScanLine(0) + 9);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(bitmap.ScanLine(0)[i], 0);
}

// A picture the size of the limit costs nothing until written, reads black, and keeps its
// pixels through copies and moves; a fresh size never shows the old pixels.
TEST(Bitmap, ALargePictureIsBlackWithoutCostingItsSize) {
    TBitmap bitmap;
    const std::int64_t growth = PeakMemoryGrowth([&] {
        bitmap.SetSize(26000, 27000); // 2.1 GB
        bitmap.ScanLine(13000)[300] = 7;
    });
    if (growth < 0) GTEST_SKIP() << "the peak resident set cannot be reset here";
    EXPECT_LT(growth, 16 << 20);
    EXPECT_EQ(bitmap.ScanLine(0)[0], 0);
    EXPECT_EQ(bitmap.ScanLine(26999)[26000 * 3 - 1], 0);

    TBitmap moved(std::move(bitmap));
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(moved.ScanLine(13000)[300], 7);
    moved.SetSize(26000, 27000);
    EXPECT_EQ(moved.ScanLine(13000)[300], 0);
}

TEST(Bitmap, CopiesAndMovesKeepThePixels) {
    for (const int width : {3, 700}) { // a small picture from the heap, a mapped one
        TBitmap original;
        original.SetSize(width, 600);
        original.ScanLine(599)[width * 3 - 1] = 9;
        TBitmap copy(original);
        copy.ScanLine(0)[0] = 4;
        EXPECT_EQ(copy.ScanLine(599)[width * 3 - 1], 9);
        EXPECT_EQ(original.ScanLine(0)[0], 0);
        TBitmap assigned;
        assigned.SetSize(1, 1);
        assigned = copy;
        EXPECT_EQ(assigned.Width(), width);
        EXPECT_EQ(assigned.ScanLine(0)[0], 4);
        TBitmap target;
        assigned.MoveTo(target);
        EXPECT_EQ(assigned.Width(), 0);
        EXPECT_EQ(target.Height(), 600);
        EXPECT_EQ(target.ScanLine(599)[width * 3 - 1], 9);
    }
}

} // namespace
