/*
 * Compares 24-bit bitmaps row by row through ScanLine: an exact check naming the first differing
 * pixel, the largest and mean byte differences, and a builder copying ready BGR rows into a new
 * bitmap.
 */
#include "tests/support/bitmap_compare.h"

#include <cstdlib>
#include <cstring>

::testing::AssertionResult SamePixels(const TBitmap& actual, const TBitmap& expected) {
    // Sizes come first, so the pixel loop reads only rows and columns both pictures have.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure()
               << "size " << actual.Width() << " x " << actual.Height() << ", expected " << expected.Width()
               << " x " << expected.Height();
    for (int y = 0; y < actual.Height(); ++y) {
        const std::uint8_t* a = actual.ScanLine(y);
        const std::uint8_t* e = expected.ScanLine(y);
        for (int x = 0; x < actual.Width(); ++x, a += 3, e += 3)
            if (std::memcmp(a, e, 3) != 0)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is BGR " << int(a[0]) << "," << int(a[1]) << ","
                       << int(a[2]) << ", expected " << int(e[0]) << "," << int(e[1]) << "," << int(e[2]);
    }
    return ::testing::AssertionSuccess();
}

int MaxChannelDifference(const TBitmap& a, const TBitmap& b) {
    int worst = 0;
    // Both pictures are read with a's height and row length, and every byte up to RowBytes counts.
    for (int y = 0; y < a.Height(); ++y)
        for (std::size_t i = 0; i < a.RowBytes(); ++i)
            worst = std::max(worst, std::abs(a.ScanLine(y)[i] - b.ScanLine(y)[i]));
    return worst;
}

double MeanChannelDifference(const TBitmap& a, const TBitmap& b) {
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (std::size_t i = 0; i < a.RowBytes(); ++i)
            sum += std::abs(a.ScanLine(y)[i] - b.ScanLine(y)[i]);
    // An empty picture gives a count of 0 and a mean of 0, not a division by zero.
    const double count = static_cast<double>(a.RowBytes()) * a.Height();
    return count > 0 ? sum / count : 0;
}

TBitmap BitmapFromBgr(int width, int height, const std::vector<std::uint8_t>& bgr) {
    TBitmap picture;
    picture.SetSize(width, height);
    // One copy of RowBytes * height bytes needs rows that follow one another from ScanLine(0) and
    // a bgr at least that long, laid out the same way.
    if (width > 0 && height > 0) std::memcpy(picture.ScanLine(0), bgr.data(), picture.RowBytes() * height);
    return picture;
}
