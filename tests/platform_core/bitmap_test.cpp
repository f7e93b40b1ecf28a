#include "platform/core/bitmap.h"
#include "platform/core/exception.h"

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
    for (int i = 0; i < 18; ++i) EXPECT_EQ(bitmap.ScanLine(0)[i], 0);
}

} // namespace
