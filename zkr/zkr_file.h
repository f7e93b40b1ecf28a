#pragma once
// A whole ZKR file in one call each way, for the editor's File/Save and File/Open.
//
// Layout: a 16-byte header (width, height, background level, record count), the records of 20
// bytes each in table order, then the block mosaic JPEG to the end of the file; all integers
// 32-bit little-endian.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/unicode_string.h"
#include "zkr/zkr_types.h"

// What a ZKR file holds, fully read and decoded.
struct ZkrPicture {
    int width = 0;
    int height = 0;
    int backgroundQuality = 0;     // as stored, possibly outside 1..100
    std::vector<ZKR_RECT> records; // as stored, at least one
    // width x height x 3 bytes, blue, green, red, rows top to bottom without padding: the
    // editor's pixel buffer, ready to be taken over.
    std::unique_ptr<std::uint8_t[]> pixels;

    std::size_t PixelBytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    }
};

// The level the picture is decoded at for a stored background: the background slider's range
// 1..100 keeps it there, and the file is decoded at the slider's position.
int ZkrDecodingBackground(int storedBackground);

// Writes fileName as a ZKR file of the picture pixels (width x height x 3 bytes) with its
// background level and records, the mosaic at jpegQuality (1..100).
// An empty records list is written, and coded, as the one record {0, 0, 0, 0, 100}: the file
// format has no empty table, and this is the record the editor's empty table row gives, so a
// file the writer produces always has at least one record. The editor may pass either.
// Everything is coded in memory first, then written as a new file beside the target and renamed
// over it, or rewritten in place where a new file would lose the old one's names, owner,
// attributes or folder (ReplaceFileContent): a refused input or a failed write leaves an existing
// file byte for byte as it was, and no new file behind. A file that may not be written, and a
// target that is not a regular file, are refused untouched.
// Throws Exception("<fileName>: <reason>") for no pixels, a picture below 1 x 1 or beyond 2 GiB, a
// level outside 0..100, a quality outside 1..100, blocks too many for the mosaic (a JPEG has at
// most 65500 rows: about 65 megapixels at level 100), or a file that cannot be written.
void WriteZkrFile(const UnicodeString& fileName, int width, int height, int backgroundQuality,
                  std::vector<ZKR_RECT> records, const std::uint8_t* pixels, int jpegQuality);

// Reads and decodes fileName completely before returning, so a failure leaves the caller's state
// as it was. The picture is decoded at ZkrDecodingBackground of the stored background and starts
// black, so pixels that no stored block covers are black.
// Throws Exception("<fileName>: <reason>") when the file cannot be opened, ends inside its header
// or its records, gives a width or height below 1 or a picture beyond 2 GiB, a record count below
// 1, a record density outside 0..100, or a block mosaic that the JPEG decoder refuses, that is not
// in colour, not a multiple of 8 pixels wide, or too small for the blocks its header and records
// call for; and as a picture file's load does ("<fileName>: not enough memory for a picture of
// <width> x <height> pixels") when memory runs out on the way.
ZkrPicture ReadZkrFile(const UnicodeString& fileName);
