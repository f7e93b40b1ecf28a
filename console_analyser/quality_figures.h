#pragma once
// The four figures of a measurement, from the luminance histogram and the neighbour sums.
// Counts and sums are 64-bit: inside the 32-bit ranges the results are those of 32-bit
// arithmetic, beyond them they stay right. A picture without pixels gives 0 everywhere.

#include <cstdint>

// Mean of (bin - 128) over the histogram's pixelCount entries, truncated toward zero: -128..127.
std::int32_t meanLuminanceOffset(const std::int32_t* lumHist, std::int64_t pixelCount);

// (mean offset x 100 + 12800) / 255: 0 for a black picture, 100 for a white one.
std::int32_t brightnessPercent(const std::int32_t* lumHist, std::int64_t pixelCount);

// The narrowest run of luminance bins holding 80 per cent of the pixels, scaled to 0..100.
std::int32_t contrastPercent(const std::int32_t* lumHist, std::int64_t pixelCount);

// ((noiseSum x 40) / contrast) / pixelCount, each division truncating; 0 when contrast is 0.
std::int32_t noiseFigure(std::int64_t noiseSum, std::int32_t contrast, std::int64_t pixelCount);

// The root mean square of the 9 neighbour differences a pixel has (sharpSum / 9 per pixel),
// as a percentage of 70, capped at 100.
std::int32_t sharpnessPercent(std::int64_t sharpSum, std::int64_t pixelCount);
