#pragma once
// ZKR: the codec of the editor's region-quality files. Each pixel has a level 1..100 (the
// background level, or the density of the last record that covers it); the picture at level c is
// kept at c percent of its width and height, cut into 8 x 8 blocks, and only blocks that hold a
// pixel of their own level are stored. Encode and Decode derive that layout from the same width,
// height, background level and records; Save and Load move the block array in and out of a file
// as one JPEG, the block mosaic.
//
// The class holds no data; every operation takes what it needs and keeps nothing.

#include <cstdint>
#include <vector>

#include "platform/core/file_stream.h"
#include "zkr/zkr_types.h"

class ZKR {
public:
    // Fills blocks from the picture src (width x height x 3 bytes, blue, green, red, no padding)
    // and returns size, the block array's length. blocks must hold BlockArraySize(...) bytes;
    // positions of a block that no pixel maps to are left as they were. rectCount <= 0 means no
    // records. Throws Exception for a picture below 1 x 1 or beyond 2 GiB, a level outside 0..100,
    // or a block array that would not fit 2^31 - 1 bytes.
    static int Encode(int width, int height, const unsigned char* src, unsigned char* blocks,
                      int backgroundQuality, int rectCount, const ZKR_RECT* rects);

    // Writes the pixels of out (width x height x 3 bytes) that the block array covers; the other
    // pixels keep what out held. size is the length of blocks: a block array shorter than its
    // levels need is refused with an Exception rather than read past its end. Same refusals as
    // Encode otherwise.
    static void Decode(int width, int height, unsigned char* out, const unsigned char* blocks,
                       unsigned int size, int backgroundQuality, int rectCount, const ZKR_RECT* rects);

    // The exact size Encode will return for these inputs (one scan of the level map).
    static std::int64_t BlockArraySize(int width, int height, int backgroundQuality, int rectCount,
                                       const ZKR_RECT* rects);

    // Writes the block mosaic of the first size bytes of blocks at the stream's position, as a
    // JPEG 1000 pixels wide at jpegQuality (1..100). Reads blocks only below size. Throws the
    // stream's Exception on a failed write.
    static void Save(int size, const unsigned char* blocks, TFileStream* stream, int jpegQuality);

    // Reads one JPEG from the stream's position to its end and copies its pixels into blocks,
    // which it sizes itself to whole block rows of the mosaic (24 x mosaic width bytes each), so
    // nothing is written past its end whatever the file holds. Returns mosaic width x height x 3.
    // Throws Exception naming the stream's file when the JPEG is refused, greyscale, or not a
    // multiple of 8 pixels wide.
    static int Load(std::vector<unsigned char>& blocks, TFileStream* stream);
};
