#pragma once
// Comparing decoded pictures in tests: exactly (names the first differing pixel) or within a
// tolerance for lossy formats.

#include <gtest/gtest.h>

#include "platform/core/bitmap.h"

// Same size and the same blue, green, red bytes everywhere.
::testing::AssertionResult SamePixels(const TBitmap& actual, const TBitmap& expected);

// Largest difference of one channel between two pictures of the same size.
int MaxChannelDifference(const TBitmap& a, const TBitmap& b);

// Mean absolute difference over all channels of two pictures of the same size.
double MeanChannelDifference(const TBitmap& a, const TBitmap& b);

// A width x height bitmap from rows of blue, green, red bytes.
TBitmap BitmapFromBgr(int width, int height, const std::vector<std::uint8_t>& bgr);
