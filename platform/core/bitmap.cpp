#include "bitmap.h"

#include <string>

#include "exception.h"

bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
    // Divided rather than multiplied: two sides near 2^31 would overflow the product.
    return width >= 0 && height >= 0 && (width == 0 || height <= kMaxPictureBytes / 3 / width);
}

void TBitmap::SetSize(int width, int height) {
    if (!PictureSizeAllowed(width, height))
        throw Exception("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is too large (its 24-bit pixels would exceed 2 GiB)");
    // Not resize(): a fresh picture must be black even where the old one had pixels.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
    width_ = width;
    height_ = height;
}

void TBitmap::MoveTo(TBitmap& target) {
    target.pixels_ = std::move(pixels_);
    target.width_ = width_;
    target.height_ = height_;
    pixels_.clear();
    width_ = height_ = 0;
}
