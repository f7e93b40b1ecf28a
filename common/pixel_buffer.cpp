/*
 * Copies a bitmap's scan lines one row at a time into one contiguous buffer, and back, because
 * each scan line is fetched separately.
 */
#include "common/pixel_buffer.h"

#include <cstring>

std::unique_ptr<std::uint8_t[]> CopyToPixelBuffer(const TBitmap& bitmap) {
    const std::size_t rowBytes = bitmap.RowBytes();
    // Left uninitialised because the row copies below overwrite every byte.
    auto buffer =
        std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes * static_cast<std::size_t>(bitmap.Height()));
    for (int row = 0; row < bitmap.Height(); ++row)
        std::memcpy(buffer.get() + rowBytes * static_cast<std::size_t>(row), bitmap.ScanLine(row), rowBytes);
    return buffer;
}

void CopyFromPixelBuffer(const std::uint8_t* pixels, int width, int height, TBitmap& bitmap) {
    bitmap.SetSize(width, height);
    // Read after SetSize, so the row size matches the new width.
    const std::size_t rowBytes = bitmap.RowBytes();
    for (int row = 0; row < height; ++row)
        std::memcpy(bitmap.ScanLine(row), pixels + rowBytes * static_cast<std::size_t>(row), rowBytes);
}
