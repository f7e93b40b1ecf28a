#pragma once
// The block mosaic as JPEG bytes: checked and decoded on the way in, encoded on the way out.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/bitmap.h"
#include "platform/core/unicode_string.h"

namespace zkr {

// The number of colour components that the first frame header of a JPEG declares, or 0 when no
// frame header is found before the first scan (the decoder then reports what is wrong).
int JpegComponentCount(const std::uint8_t* data, std::size_t size);

// Decodes a block mosaic. Throws Exception("<fileName>: <reason>") when the bytes are no JPEG that
// the decoder accepts, when the JPEG is not in colour, or when its width is not a multiple of 8
// (its blocks would not fill whole 8-pixel groups).
TBitmap DecodeMosaic(const std::uint8_t* data, std::size_t size, const UnicodeString& fileName);

// A colour, sequential JPEG of the mosaic at jpegQuality, with the encoder's defaults otherwise.
// Takes the mosaic's pixels over (it is left empty) so that no second copy of them exists.
std::vector<std::uint8_t> EncodeMosaic(TBitmap& mosaic, int jpegQuality);

} // namespace zkr
