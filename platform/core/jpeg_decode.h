#pragma once
// The guarded JPEG decode that TJPEGImage and the banded decoder share: the header, the limits
// a hostile file must not get past (scan count, working memory), and the row loop that refuses
// data ending before the last row. Each libjpeg call sits in its own guard function; the
// callers' callbacks run between those calls, outside every libjpeg frame, so they may throw.

#include <cstdint>
#include <functional>
#include <limits>

#include "jpeg_glue.h"

// Working memory allowed for the whole-picture coefficient buffers of a progressive or
// multi-scan file: kJpegWorkingMemoryFloor, or more when the data backs it. A Huffman-coded
// scan spends at least one bit on every 8 x 8 block it covers (128 bytes of coefficients), so
// 1024 bytes of buffer a byte of data lets every such file through; arithmetic coding can spend
// less, and only its flattest pictures past the floor are refused.
constexpr std::int64_t kJpegWorkingMemoryFloor = std::int64_t{256} << 20;
constexpr std::int64_t kJpegBufferBytesPerDataByte = 1024;
std::int64_t JpegWorkingMemoryLimit(std::int64_t dataBytes);

// Bytes of the whole-picture coefficient buffers libjpeg allocates for the file whose header
// the codec has read: 0 for a single-scan file, which is decoded a row band at a time.
std::int64_t JpegWholePictureBytes(const jpeg_decompress_struct& codec);

// Reads the header from the source installed in the decoder. Throws
// Exception("<name>: <reason>") with libjpeg's words when it is refused.
void ReadJpegHeaderOrThrow(JpegDecompressor& decoder, const char* name);

// Where the decoded rows go, batchRows at a time (fewer for the last batch): row(first, i)
// names the buffer for output row first + i; done(first, count) is told once the batch holds
// its pixels.
struct JpegRowTarget {
    JDIMENSION batchRows;
    std::function<JSAMPROW(JDIMENSION first, JDIMENSION index)> row;
    std::function<void(JDIMENSION first, JDIMENSION count)> done;
    // Rows from the top to decode; decoding stops after them (the rest of the data is not read).
    JDIMENSION wantedRows = std::numeric_limits<JDIMENSION>::max();
};

// Decodes the wanted rows of the picture whose header was read (out_color_space set), from data of
// dataBytes bytes. Refuses, before libjpeg allocates them, whole-picture buffers beyond
// JpegWorkingMemoryLimit(dataBytes); refuses files of more than 500 scans, output that is not
// the header's size or outputComponents bytes a pixel, and data that ends before the last row.
// Throws Exception("<name>: <reason>"); an exception from the target passes through.
void DecodeJpegRows(JpegDecompressor& decoder, std::int64_t dataBytes, const char* name, int outputComponents,
                    const JpegRowTarget& target);

// Reads what follows the last row up to the end marker. Throws as DecodeJpegRows.
void FinishJpegDecode(JpegDecompressor& decoder, const char* name);
