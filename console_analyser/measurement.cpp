#include "console_analyser/measurement.h"

#include <cstdio>

#include "common/colour_table.h"
#include "console_analyser/luminance.h"
#include "console_analyser/neighbour_pass.h"
#include "console_analyser/picture_decoding.h"
#include "console_analyser/quality_figures.h"
#include "platform/core/bitmap.h"

void measurePixels(const std::uint8_t* pixels, int width, int height, PhotoInfo& info) {
    // Everything is worked out before info is touched, so a failure leaves it as it was.
    const std::int64_t pixelCount = width > 0 && height > 0 ? static_cast<std::int64_t>(width) * height : 0;
    std::int32_t colors = 0;
    std::int32_t lumHist[256] = {};
    if (pixelCount > 0) {
        // The colour count's table, listing its colours, gives the luminance histogram too:
        // one bin a colour instead of one a pixel.
        ColourTable table(pixelCount, true);
        table.add(pixels, static_cast<std::size_t>(pixelCount));
        colors = static_cast<std::int32_t>(table.distinct());
        luminanceOfColours(table, lumHist);
    }
    const NeighbourSums sums = neighbourPass(pixels, width, height);
    info.width = width;
    info.height = height;
    info.colors = colors;
    info.brightness = brightnessPercent(lumHist, pixelCount);
    info.contrast = contrastPercent(lumHist, pixelCount);
    info.noise = noiseFigure(sums.noiseSum, info.contrast, pixelCount);
    info.sharpness = sharpnessPercent(sums.sharpSum, pixelCount);
}

int analyze(PhotoInfo* info) {
    // The bitmap's rows are already the contiguous pixel buffer, so it is measured in place
    // rather than copied: one buffer of width x height x 3 bytes at any time.
    TBitmap picture;
    if (!LoadPictureByExtension(info->name, picture)) {
        std::fputs("wrong extension!\n", stdout);
        return -1;
    }
    const std::uint8_t* pixels = picture.Height() > 0 ? picture.ScanLine(0) : nullptr;
    measurePixels(pixels, picture.Width(), picture.Height(), *info);
    return 0;
}
