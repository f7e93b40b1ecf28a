#pragma once
// PNG fixtures written with libpng: any colour type, bit depth, interlace and tRNS, from
// samples given exactly, so a test knows every decoded pixel in advance.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/bitmap.h"

struct PngRecipe {
    int width = 0;
    int height = 0;
    int colourType = 2; // PNG_COLOR_TYPE_*: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGB+alpha
    int bitDepth = 8;   // 1, 2, 4, 8 or 16, as the colour type allows
    bool interlaced = false;
    // Row after row, top first; per pixel the colour type's channels in PNG order (grey; R, G, B;
    // palette index; grey, alpha; R, G, B, alpha), each 0 .. 2^bitDepth - 1.
    std::vector<std::uint16_t> samples;
    std::vector<std::array<std::uint8_t, 3>> palette; // R, G, B entries for colour type 3
    std::vector<std::uint8_t> paletteAlpha; // tRNS for colour type 3 (may be shorter than the palette)
    std::optional<std::array<std::uint16_t, 3>> transparentColour; // tRNS for grey (first value) or RGB
};

// Samples per pixel of a colour type.
int PngChannels(int colourType);

std::vector<std::uint8_t> EncodePng(const PngRecipe& recipe);

// An 8-bit RGB recipe holding the bitmap's pixels.
PngRecipe PngRecipeFromBitmap(const TBitmap& picture);

// What our decoder must make of the recipe: 16-bit samples keep their high byte, grey below 8
// bits is scaled to 0..255, palette indices take the palette colour, alpha and tRNS are ignored.
TBitmap ExpectedPngPicture(const PngRecipe& recipe);
