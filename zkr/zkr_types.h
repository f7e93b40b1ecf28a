#pragma once
// The two fixed records of a ZKR file. Both are stored as 32-bit little-endian integers with no
// padding, so their in-memory layout is their file layout on x86-64.

#include <cstdint>

// One rectangle of the editor's table: picture pixels, and the level (0..100) of the pixels it covers.
struct ZKR_RECT {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    std::int32_t density;

    friend bool operator==(const ZKR_RECT&, const ZKR_RECT&) = default;
};

// The first 16 bytes of a ZKR file.
struct ZKR_HEADER {
    std::int32_t width;
    std::int32_t height;
    std::int32_t backgroundQuality;
    std::int32_t rectCount;
};

static_assert(sizeof(ZKR_RECT) == 20, "a record is 20 bytes in the file");
static_assert(sizeof(ZKR_HEADER) == 16, "the header is 16 bytes in the file");

// One block holds 8 x 8 pixels of 3 bytes; a mosaic row of blocks is 1000 pixels wide.
constexpr int kZkrBlockBytes = 192;
constexpr int kZkrMosaicWidth = 1000;
constexpr int kZkrMosaicBlockRowBytes = 24000;
