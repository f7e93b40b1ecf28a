#pragma once
// The image-quality measurement: a picture file reduced to its size, colour count,
// brightness, contrast, noise and sharpness.

#include <cstdint>

#include "console_analyser/photo_info.h"

// Decodes the file named by info->name by its extension and fills every number of info.
// Returns 0. For an unknown extension prints "wrong extension!\n" on standard output and
// returns -1, leaving info unchanged. Decoding errors (Exception) and a failed colour table
// (std::bad_alloc) pass to the caller.
int analyze(PhotoInfo* info);

// The measurement of a decoded width x height buffer (blue, green, red; rows top to bottom, no
// padding): fills colors, width, height, brightness, contrast, noise and sharpness of info.
// A picture without pixels gets 0 in every figure.
void measurePixels(const std::uint8_t* pixels, int width, int height, PhotoInfo& info);
