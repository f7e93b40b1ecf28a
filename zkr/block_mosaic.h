#pragma once
// The block mosaic: a block array laid out as a picture 1000 pixels wide, 125 blocks of 8 x 8
// pixels to a block row, so that one JPEG holds every block.

#include <cstdint>
#include <vector>

#include "platform/core/bitmap.h"

namespace zkr {

// Rows of the mosaic for a block array of size bytes: whole block rows of 24000 bytes, and one
// (black) block row when size is 0, since a JPEG cannot have no rows.
int MosaicHeight(std::int64_t size);

// Sizes mosaic to 1000 x MosaicHeight(size) and fills it: byte t of row i carries block-array byte
// (i / 8) x 24000 + (t / 24) x 192 + (i mod 8) x 24 + t mod 24, or 0 where that is size or more.
// Reads blocks only below size.
void BlocksToMosaic(std::int64_t size, const std::uint8_t* blocks, TBitmap& mosaic);

// The inverse for a mosaic of any width that is a multiple of 8 (the caller checks): blocks is
// resized to whole block rows (24 x width bytes each, a partial last one included, its missing
// rows 0), so it always holds at least 3 x width x height bytes.
void MosaicToBlocks(const TBitmap& mosaic, std::vector<std::uint8_t>& blocks);

} // namespace zkr
