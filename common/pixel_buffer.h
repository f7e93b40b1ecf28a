#pragma once
// The pixel buffer both window programs keep of the loaded picture: width x height pixels of
// 3 bytes (blue, green, red), rows top to bottom without padding, and its copies to and from a
// bitmap's scan lines.

#include <cstdint>
#include <memory>

#include "platform/core/bitmap.h"

// A new buffer holding the bitmap's rows. Throws std::bad_alloc when it cannot be had.
std::unique_ptr<std::uint8_t[]> CopyToPixelBuffer(const TBitmap& bitmap);

// The bitmap becomes width x height pixels copied from the buffer (width x height x 3 bytes).
void CopyFromPixelBuffer(const std::uint8_t* pixels, int width, int height, TBitmap& bitmap);
