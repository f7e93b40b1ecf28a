#pragma once
// JPEG fixtures written with libjpeg from a bitmap, in the kinds real files come in.

#include <cstdint>
#include <vector>

#include "platform/core/bitmap.h"

enum class JpegInk {
    None, // YCbCr colour (or greyscale)
    Cmyk, // four components, ink stored as Adobe does: inverted (255 = no ink)
    Ycck, // Adobe's YCCK transform of the same inverted CMYK
};

struct JpegOptions {
    int quality = 90;
    bool greyscale = false;   // one component: the luma (R*77 + G*150 + B*29) >> 8 of each pixel
    bool progressive = false; // libjpeg's simple progression script
    bool arithmetic = false;  // arithmetic coding instead of Huffman
    JpegInk ink = JpegInk::None;
    bool adobeMarker = true; // Cmyk only: false writes plain (non-inverted) ink with no Adobe marker
    int lumaH = 2,
        lumaV = 2;       // sampling factors of the first component (2x2 = 4:2:0, 1x1 = 4:4:4, 2x1 = 4:2:2)
    int restartRows = 0; // restart interval in MCU rows (0: none)
    // A legal progressive script of 568 scans a component (each coefficient alone, then refined
    // bit by bit), far more than any real file has.
    bool hundredsOfScans = false;
};

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, const JpegOptions& options = {});

// The greyscale value EncodeJpeg stores for a blue, green, red pixel.
std::uint8_t JpegFixtureGrey(const std::uint8_t* bgr);
