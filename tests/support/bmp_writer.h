#pragma once
// BMP fixtures from a small writer of our own: every header from OS/2 1.x to V5, every depth,
// RLE4 and RLE8, bitfields, bottom-up and top-down.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/bitmap.h"

enum class BmpHeader { Core12 = 12, Info40 = 40, V2 = 52, V3 = 56, V4 = 108, V5 = 124 };

enum BmpCompression : std::uint32_t {
    kBmpRgb = 0,
    kBmpRle8 = 1,
    kBmpRle4 = 2,
    kBmpBitfields = 3,
    kBmpJpeg = 4,
    kBmpPng = 5
};

struct BmpRecipe {
    int width = 0, height = 0;
    int bitCount = 24; // 1, 4, 8, 16, 24, 32
    BmpHeader header = BmpHeader::Info40;
    std::uint32_t compression = kBmpRgb;
    bool topDown = false;                             // written as a negative height
    std::vector<std::array<std::uint8_t, 3>> palette; // blue, green, red entries, all written
    std::uint32_t colorsUsed = 0;                     // biClrUsed as written (0: 2^bitCount)
    std::array<std::uint32_t, 3> masks{};             // red, green, blue, for BITFIELDS
    // width x height values, top row first: a palette index (1..8 bits), the packed pixel
    // (16 and 32 bits) or 0xRRGGBB (24 bits).
    std::vector<std::uint32_t> pixels;
    // When not empty, written verbatim as the pixel data (hand-made RLE streams, odd cases);
    // otherwise RLE4/RLE8 pictures are encoded from `pixels` with runs, end-of-line marks and
    // an end-of-bitmap mark.
    std::vector<std::uint8_t> rawPixelData;
};

std::vector<std::uint8_t> EncodeBmp(const BmpRecipe& recipe);

// A 24-bit bottom-up recipe holding the bitmap's pixels.
BmpRecipe BmpRecipeFromBitmap(const TBitmap& picture);
