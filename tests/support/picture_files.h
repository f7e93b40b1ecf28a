/*
 * Turns bitmaps into 24-bit BMP files and builds flat single-colour bitmaps for window tests.
 * WriteBmp copies each bitmap row into a BmpRecipe as packed pixel values, then writes EncodeBmp's
 * bytes with WriteFileBytes.
 */
#pragma once
// Picture files for the window tests, written as 24-bit BMP.

#include <string>

#include "platform/core/bitmap.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/photo_like.h"
#include "tests/support/temp_folder.h"

inline void WriteBmp(const std::string& path, const TBitmap& bitmap) {
    BmpRecipe bmp;
    bmp.width = bitmap.Width();
    bmp.height = bitmap.Height();
    bmp.bitCount = 24;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The bitmap keeps each pixel as three bytes in blue, green, red order, so byte 2
            // becomes the high byte: bytes 0x10, 0x20, 0x30 give 0x302010.
            bmp.pixels.push_back(std::uint32_t{row[3 * x + 2]} << 16 | std::uint32_t{row[3 * x + 1]} << 8 |
                                 row[3 * x]);
        }
    }
    WriteFileBytes(path, EncodeBmp(bmp));
}

// A flat picture of one colour (0xRRGGBB).
inline TBitmap FlatPicture(int width, int height, std::uint32_t rgb) {
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // The low byte of rgb goes first, so 0x336699 is stored as 0x99, 0x66, 0x33, the order
            // WriteBmp reads back.
            row[3 * x] = static_cast<std::uint8_t>(rgb);
            row[3 * x + 1] = static_cast<std::uint8_t>(rgb >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
    }
    return bitmap;
}
