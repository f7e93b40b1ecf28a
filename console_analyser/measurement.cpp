#include "console_analyser/measurement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "console_analyser/luminance.h"
#include "console_analyser/neighbour_pass.h"
#include "common/picture_decoding.h"
#include "console_analyser/quality_figures.h"
#include "platform/core/bitmap.h"
#include "platform/core/jpeg_image.h"

namespace {

// Bands the decoder hands over: small enough to stay in the cache while they are measured.
constexpr std::size_t kBandBytes = 192 * 1024;

} // namespace

BandMeasurement::BandMeasurement(int width, int height)
    : width_(width), height_(height), rowBytes_(static_cast<std::size_t>(width) * 3),
      table_(static_cast<std::int64_t>(width) * height, true), kept_{std::vector<std::uint8_t>(rowBytes_),
                                                                     std::vector<std::uint8_t>(rowBytes_)} {}

void BandMeasurement::add(int firstRow, int rowCount, const std::uint8_t* rows) {
    table_.add(rows, static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(width_));
    const auto rowAt = [&](int y) -> const std::uint8_t* {
        if (y >= firstRow) return rows + static_cast<std::size_t>(y - firstRow) * rowBytes_;
        return kept_[y == firstRow - 1 ? 1 : 0].data();
    };
    // A row is compared once the row below it has come.
    const int end = firstRow + rowCount;
    for (int below = std::max(firstRow, 1); below < end; ++below) {
        const int y = below - 1;
        neighbourRow(rowAt(y > 0 ? y - 1 : y), rowAt(y), rowAt(below), true, width_, sums_);
    }
    // kept_[1] becomes the band's last row and kept_[0] the one before it.
    if (rowCount >= 2)
        std::memcpy(kept_[0].data(), rowAt(end - 2), rowBytes_);
    else
        std::swap(kept_[0], kept_[1]);
    std::memcpy(kept_[1].data(), rowAt(end - 1), rowBytes_);
}

void BandMeasurement::finish(PhotoInfo& info) {
    const std::uint8_t* last = kept_[1].data();
    neighbourRow(height_ > 1 ? kept_[0].data() : last, last, last, false, width_, sums_);
    std::int32_t lumHist[256];
    luminanceOfColours(table_, lumHist);
    const std::int64_t pixelCount = static_cast<std::int64_t>(width_) * height_;
    info.width = width_;
    info.height = height_;
    info.colors = static_cast<std::int32_t>(table_.distinct());
    info.brightness = brightnessPercent(lumHist, pixelCount);
    info.contrast = contrastPercent(lumHist, pixelCount);
    info.noise = noiseFigure(sums_.noiseSum, info.contrast, pixelCount);
    info.sharpness = sharpnessPercent(sums_.sharpSum, pixelCount);
}

void measurePixels(const std::uint8_t* pixels, int width, int height, PhotoInfo& info) {
    if (width <= 0 || height <= 0) {
        info.width = width;
        info.height = height;
        info.colors = info.brightness = info.contrast = info.noise = info.sharpness = 0;
        return;
    }
    // Everything is worked out before info is touched, so a failure leaves it as it was.
    BandMeasurement measurement(width, height);
    measurement.add(0, height, pixels);
    measurement.finish(info);
}

int analyze(PhotoInfo* info) {
    const PictureKind kind = PictureKindOf(info->name);
    if (kind == PictureKind::Unknown) {
        std::fputs("wrong extension!\n", stdout);
        return -1;
    }
    if (kind == PictureKind::Jpeg) {
        // Measured as the decoder hands the rows over: the picture never exists whole.
        std::optional<BandMeasurement> measurement;
        DecodeJpegFileInBands(
            info->name, kBandBytes, [&](int width, int height) { measurement.emplace(width, height); },
            [&](int firstRow, int rowCount, const std::uint8_t* rows) {
                measurement->add(firstRow, rowCount, rows);
            });
        measurement->finish(*info);
        return 0;
    }
    // The bitmap's rows are already the contiguous pixel buffer, so it is measured in place
    // rather than copied: one buffer of width x height x 3 bytes at any time.
    TBitmap picture;
    LoadPictureByExtension(info->name, picture);
    const std::uint8_t* pixels = picture.Height() > 0 ? picture.ScanLine(0) : nullptr;
    measurePixels(pixels, picture.Width(), picture.Height(), *info);
    return 0;
}
