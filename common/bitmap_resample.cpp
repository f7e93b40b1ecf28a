#include "common/bitmap_resample.h"

#include <cstdint>
#include <vector>

namespace {

// Source index for destination index i when n destination places cover m source places.
// A single destination place has no span to scale across and takes the first source place.
int nearestSource(int i, int m, int n) {
    if (n <= 1) return 0;
    return static_cast<int>(static_cast<std::int64_t>(i) * (m - 1) / (n - 1));
}

} // namespace

// A destination side of 1 takes source column/row 0; an empty source or destination, or one
// that is not 24-bit, is left as it is.
void bitmapResample(const TBitmap* src, TBitmap* dst) {
    if (!src || !dst) return;
    if (src->PixelFormat() != pf24bit || dst->PixelFormat() != pf24bit) return;
    const int sw = src->Width(), sh = src->Height(), dw = dst->Width(), dh = dst->Height();
    if (sw < 1 || sh < 1 || dw < 1 || dh < 1) return;

    std::vector<int> sourceColumn(static_cast<std::size_t>(dw));
    for (int x = 0; x < dw; ++x)
        sourceColumn[static_cast<std::size_t>(x)] = nearestSource(x, sw, dw);
    for (int y = 0; y < dh; ++y) {
        const std::uint8_t* from = src->ScanLine(nearestSource(y, sh, dh));
        std::uint8_t* to = dst->ScanLine(y);
        for (int x = 0; x < dw; ++x) {
            const std::uint8_t* pixel = from + 3 * sourceColumn[static_cast<std::size_t>(x)];
            to[3 * x] = pixel[0], to[3 * x + 1] = pixel[1], to[3 * x + 2] = pixel[2];
        }
    }
}
