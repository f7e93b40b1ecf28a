#pragma once
// Nearest-neighbour resampling of one 24-bit bitmap into another, corners aligned.

#include "platform/core/bitmap.h"

// Fills dst (its size set by the caller, left unchanged) from src: destination column x takes
// source column x * (sw - 1) / (dw - 1), rows alike, so corners meet corners and no pixels are
// blended. A destination side of 1 takes the source's first column or row. Does nothing when
// either pointer is null or either bitmap is empty. src is only read.
void bitmapResample(const TBitmap* src, TBitmap* dst);
