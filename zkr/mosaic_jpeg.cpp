/*
 * Checks, decodes and encodes the JPEG that holds a block mosaic. DecodeMosaic reads the component
 * count from the frame header first, so a greyscale or odd JPEG is refused with a clear message
 * before the platform decoder runs, and it then requires a width that is a multiple of 8.
 */
#include "zkr/mosaic_jpeg.h"

#include <string>

#include "platform/core/exception.h"
#include "platform/core/jpeg_image.h"

namespace zkr {

// Walks the marker segments the way the decoder does (bytes before a marker are skipped) as far
// as the first frame header, whose last fixed byte is the component count.
int JpegComponentCount(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return 0;
    std::size_t p = 2;
    while (p < size) {
        while (p < size && data[p] != 0xFF)
            ++p;
        while (p < size && data[p] == 0xFF)
            ++p;
        if (p >= size) return 0;
        const std::uint8_t marker = data[p++];
        // These markers carry no length field, so there is nothing to skip past.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        // If scan data or end of image comes before any frame header, the count is unknown.
        if (marker == 0xDA || marker == 0xD9) return 0;
        if (p + 2 > size) return 0;
        // The big-endian length counts its own two bytes, so p + length lands just past the
        // segment.
        const std::size_t length = std::size_t{data[p]} << 8 | data[p + 1];
        const bool frameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The frame header holds length (2 bytes), precision (1), height (2), width (2), then the
        // count at offset 7.
        if (frameHeader) return p + 8 <= size && length >= 8 ? data[p + 7] : 0;
        p += length;
    }
    return 0;
}

TBitmap DecodeMosaic(const std::uint8_t* data, std::size_t size, const UnicodeString& fileName) {
    if (size == 0) ThrowFileError(fileName, "the file ends before its block mosaic");
    const int components = JpegComponentCount(data, size);
    if (components == 1) ThrowFileError(fileName, "the block mosaic is a greyscale JPEG, not a colour one");
    // A count of 0 is not judged here and is left to the decoder.
    if (components != 0 && components != 3)
        ThrowFileError(fileName, "the block mosaic has " + std::to_string(components) +
                                     " colour components, not the 3 of a colour JPEG");
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(data, size, fileName);
    TBitmap mosaic;
    jpeg.AssignTo(mosaic);
    if (mosaic.Width() % 8 != 0)
        ThrowFileError(fileName, "the block mosaic is " + std::to_string(mosaic.Width()) +
                                     " pixels wide, not a multiple of 8");
    return mosaic;
}

std::vector<std::uint8_t> EncodeMosaic(TBitmap& mosaic, int jpegQuality) {
    TJPEGImage jpeg;
    mosaic.MoveTo(jpeg.Bitmap());
    jpeg.CompressionQuality = jpegQuality;
    return jpeg.SaveToMemory();
}

} // namespace zkr
