#pragma once
// GIF fixtures written with giflib's encoder: global and local colour maps, interlace,
// transparency, images placed anywhere on the screen, several frames.

#include <array>
#include <cstdint>
#include <vector>

using GifColour = std::array<std::uint8_t, 3>; // red, green, blue

struct GifFrameRecipe {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<std::uint8_t> indices; // width x height colour indices, top row first
    std::vector<GifColour> localMap;   // empty: the frame uses the global map
    int transparentIndex = -1;         // >= 0 writes a graphic control block naming it
};

struct GifRecipe {
    int screenWidth = 0, screenHeight = 0;
    std::vector<GifColour> globalMap; // empty: no global colour map
    int backgroundIndex = 0;
    std::vector<GifFrameRecipe> frames;
};

// Colour maps are padded with black to a power of two, as the format requires.
std::vector<std::uint8_t> EncodeGif(const GifRecipe& recipe);
