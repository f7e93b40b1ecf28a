#pragma once
// What the picture view shows: the source picture, the grey map of the rectangles' levels, or
// the byte average of both. The grey map is the background level's grey everywhere, with each
// rectangle filled in its own level's grey, later rectangles over earlier ones.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/bitmap.h"
#include "zkr/zkr_types.h"

// The grey of a level q: (100 - q) * 255 / 100, truncated, so 100 is black (0), 90 is 25, 50 is
// 127, 1 is 252 and 0 is white (255). Levels outside 0..100, which only files from elsewhere
// bring, give 0 or 255: the result is kept in 0..255.
int GreyOfLevel(int level);

// A picture byte shown mixed with the grey map: the two bytes' sum halved, rounded down.
inline std::uint8_t MixByte(std::uint8_t picture, std::uint8_t grey) {
    return static_cast<std::uint8_t>((picture + grey) >> 1);
}

enum class ViewMode { Source, SourceAndRectangles, Rectangles, Result };

// Draws the view of a width x height picture (pixels: width x height x 3 bytes, blue, green, red,
// rows without padding) with its background level and rectangles into dest, whose rows are
// destStride bytes apart and width x 3 bytes long. A rectangle covers columns x .. x + width - 1
// and rows y .. y + height - 1, clipped to the picture; one whose width or height is below 1
// fills nothing. Nothing outside the picture is read or written.
// Source copies the pixels; Rectangles draws the grey map; SourceAndRectangles draws MixByte of
// each picture byte and the grey map's byte. Result draws nothing and returns false; the others
// return true. The grey map is never held whole: the ZKR coding's sweep (zkr/level_sweep.h) hands
// it over in bands of rows that the same rectangles cross, and one grey row is made for each.
bool RenderView(ViewMode mode, const std::uint8_t* pixels, int width, int height, int backgroundLevel,
                std::span<const ZKR_RECT> rects, std::uint8_t* dest, std::size_t destStride);

// The same into a bitmap, which becomes width x height (for every mode but Result, which leaves
// it as it was).
bool RenderView(ViewMode mode, const std::uint8_t* pixels, int width, int height, int backgroundLevel,
                std::span<const ZKR_RECT> rects, TBitmap& target);
