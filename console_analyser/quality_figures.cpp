/*
 * Turns a luminance histogram and the neighbour sums into the figures of a measurement. Each
 * function stands alone: brightnessPercent builds on meanLuminanceOffset, and contrastPercent
 * builds on histogramSpan.
 */
#include "console_analyser/quality_figures.h"

#include <cmath>

#include "console_analyser/histogram_span.h"

std::int32_t meanLuminanceOffset(const std::int32_t* lumHist, std::int64_t pixelCount) {
    if (pixelCount <= 0) return 0;
    std::int64_t sum = 0;
    for (int k = 0; k < 256; ++k)
        sum += static_cast<std::int64_t>(lumHist[k]) * (k - 128);
    // Division truncates toward zero, so a mean offset of -0.5 becomes 0.
    return static_cast<std::int32_t>(sum / pixelCount);
}

std::int32_t brightnessPercent(const std::int32_t* lumHist, std::int64_t pixelCount) {
    if (pixelCount <= 0) return 0;
    // If every pixel is in bin 255, the offset is 127 and (12700 + 12800) / 255 = 100; if every
    // pixel is in bin 0, the offset is -128 and the result is 0.
    return (meanLuminanceOffset(lumHist, pixelCount) * 100 + 12800) / 255;
}

std::int32_t contrastPercent(const std::int32_t* lumHist, std::int64_t pixelCount) {
    if (pixelCount <= 0) return 0;
    return histogramSpan(lumHist, pixelCount, 80) * 100 / 255;
}

std::int32_t noiseFigure(std::int64_t noiseSum, std::int32_t contrast, std::int64_t pixelCount) {
    if (contrast == 0 || pixelCount <= 0) return 0;
    return static_cast<std::int32_t>(noiseSum * 40 / contrast / pixelCount);
}

std::int32_t sharpnessPercent(std::int64_t sharpSum, std::int64_t pixelCount) {
    if (pixelCount <= 0) return 0;
    // Extended precision where the design keeps it: the exact sum over the exact divisor, and
    // the scaling by 100 and by the extended reciprocal of 70.
    constexpr long double kReciprocal70 = 1.0L / 70.0L;
    const double meanSquare =
        static_cast<double>(static_cast<long double>(sharpSum) / static_cast<long double>(9 * pixelCount));
    const double root = std::sqrt(meanSquare);
    const long double scaled = static_cast<long double>(root) * 100 * kReciprocal70;
    // A root mean square of 70 or more gives 100; a root of 35 gives 50.
    if (scaled >= 100) return 100;
    return static_cast<std::int32_t>(scaled);
}
