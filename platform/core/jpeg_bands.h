#pragma once
// JPEG coding a band of rows at a time, for callers that produce or consume a picture piece by
// piece so that the whole picture never has to exist in memory (the ZKR block mosaic). The
// codec settings are TJPEGImage's: encoding with jpeg_set_defaults and
// jpeg_set_quality(quality, TRUE), decoding with the defaults into blue, green, red, so the bytes
// and pixels are the ones TJPEGImage gives for the same picture.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "unicode_string.h"

// Encodes a width x height colour JPEG at quality (1..100). fill(firstRow, rowCount, rows) is
// asked for bandRows rows at a time (fewer for the last band) and writes rowCount rows of
// width x 3 bytes into rows, which hold what the previous band left there. Throws Exception
// ("<targetName>: <reason>") when libjpeg refuses; an exception from fill passes through.
std::vector<std::uint8_t> EncodeJpegInBands(int width, int height, int quality, int bandRows,
                                            const std::function<void(int, int, std::uint8_t*)>& fill,
                                            const std::string& targetName);

struct JpegFrame {
    int width;
    int height;
    int components; // as stored: 1 for greyscale, 3 for colour, 4 for CMYK
};

// Decodes a JPEG held in memory. Once its header is read, start(frame) sees the frame and may
// refuse it by throwing; it returns how many rows from the top are wanted (the frame's height for
// all). Then take(firstRow, rowCount, rows) receives the decoded rows in blue, green, red order,
// bandRows at a time (fewer for the last band), rows of width x 3 bytes back to back; decoding
// stops once the wanted rows are taken, and what lies below them is not read. Throws
// Exception("<sourceName>: <reason>") with libjpeg's own words when the data is refused,
// including data that ends early or is corrupt, and, before any row, when a progressive or
// multi-scan file's whole-picture buffers pass JpegWorkingMemoryLimit(size) (see
// jpeg_decode.h); an exception from start or take passes through.
void DecodeJpegInBands(const std::uint8_t* data, std::size_t size, const UnicodeString& sourceName,
                       int bandRows, const std::function<int(const JpegFrame&)>& start,
                       const std::function<void(int, int, const std::uint8_t*)>& take);
