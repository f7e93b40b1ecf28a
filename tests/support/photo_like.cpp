/*
 * Makes repeatable photo-like test pictures from a seed: a smooth sky gradient, a fine texture,
 * blocky shapes and per-pixel noise. A hash of the coordinates and the seed replaces a random
 * generator, so the same seed always gives the same picture. MakeCameraPhotoLike starts from
 * MakePhotoLike's picture and adds a slow colour cast and grain to each channel. Both keep the
 * trigonometric terms in per-row and per-column tables, combine them per pixel and clamp every
 * channel to 0..255.
 */
#include "tests/support/photo_like.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::uint32_t mix(std::uint32_t v) { // a small integer hash: noise without a generator's state
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

std::uint8_t clampByte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

TBitmap MakePhotoLike(int width, int height, std::uint32_t seed) {
    TBitmap picture;
    picture.SetSize(width, height);
    // A picture with no pixels is still sized, then returned unchanged.
    if (width <= 0 || height <= 0) return picture;
    // The seed picks a phase of 0 to about 6.28 radians, which shifts every wave.
    const double phase = (mix(seed) % 1000) / 159.0;
    // sx and sy make one full period per width or height; the sky waves cover 0.8 and 0.6 of it.
    const double sx = 6.2831853 / std::max(width, 1), sy = 6.2831853 / std::max(height, 1);

    // Separable tables keep a 12-megapixel picture quick to make.
    std::vector<int> skyX(static_cast<std::size_t>(width)), textureX(static_cast<std::size_t>(width));
    std::vector<int> skyY(static_cast<std::size_t>(height)), textureY(static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x) {
        skyX[static_cast<std::size_t>(x)] = static_cast<int>(50 * std::sin(x * sx * 0.8 + phase));
        textureX[static_cast<std::size_t>(x)] =
            static_cast<int>(12 * std::sin(x * 0.37 + phase) + 6 * std::sin(x * 1.3));
    }
    for (int y = 0; y < height; ++y) {
        skyY[static_cast<std::size_t>(y)] = static_cast<int>(60 * std::cos(y * sy * 0.6 + phase));
        textureY[static_cast<std::size_t>(y)] =
            static_cast<int>(10 * std::sin(y * 0.29 + phase) + 5 * std::cos(y * 1.7));
    }
    // A few soft shapes with hard edges, like objects in a scene.
    const int shapeW = std::max(width / 5, 1), shapeH = std::max(height / 4, 1);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.ScanLine(y);
        // sky = 120 + a row term within ±60 + a column term within ±50, so it stays between 10 and
        // 230 before the other terms are added.
        const int base = 120 + skyY[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x, row += 3) {
            const int sky = base + skyX[static_cast<std::size_t>(x)];
            // textureX stays within about ±18 and textureY within ±15, so their product divided by
            // 12 adds up to about ±22.
            const int texture =
                textureX[static_cast<std::size_t>(x)] * textureY[static_cast<std::size_t>(y)] / 12;
            // Cells are a fifth of the width by a quarter of the height; the cell number mod 4
            // brightens a cell by 45, darkens it by 35 or leaves it unchanged.
            const int cell = (x / shapeW) * 7 + (y / shapeH) * 3 + static_cast<int>(seed);
            const int shape = (cell % 4 == 0) ? 45 : (cell % 4 == 1 ? -35 : 0);
            const std::uint32_t h = mix(static_cast<std::uint32_t>(y) * 40503u +
                                        static_cast<std::uint32_t>(x) * 2654435761u + seed);
            // Noise of -6..6 comes from the hash; further hash bytes add -2..2 to the first and
            // third channels.
            const int noise = static_cast<int>(h % 13) - 6;
            const int v = sky + texture + shape + noise;
            // Channel 0 fades by up to 40 from top to bottom, channel 1 rises by up to 30 from
            // left to right, and channel 2 sits 20 lower and follows half the shape offset.
            row[0] = clampByte(v + 30 - y * 40 / height + static_cast<int>((h >> 8) % 5) - 2);
            row[1] = clampByte(v + x * 30 / width - 10);
            row[2] = clampByte(v - 20 + shape / 2 + static_cast<int>((h >> 16) % 5) - 2);
        }
    }
    return picture;
}

TBitmap MakeCameraPhotoLike(int width, int height, std::uint32_t seed) {
    TBitmap picture = MakePhotoLike(width, height, seed);
    if (width <= 0 || height <= 0) return picture;
    // Each channel's cast is a slow wave of its own direction and phase, kept in per-row and
    // per-column tables like the scene's.
    constexpr int kChannels = 3;
    std::vector<int> castX[kChannels], castY[kChannels];
    for (int c = 0; c < kChannels; ++c) {
        const double phase = (mix(seed + 17 * static_cast<std::uint32_t>(c)) % 1000) / 159.0;
        // Channel c's cast runs 1.5 + c periods across the width and 2.5 - 0.7c periods down the
        // height, e.g. 3.5 and 1.1 for c = 2.
        const double fx = (1.5 + c) * 6.2831853 / width, fy = (2.5 - c * 0.7) * 6.2831853 / height;
        castX[c].resize(static_cast<std::size_t>(width));
        castY[c].resize(static_cast<std::size_t>(height));
        for (int x = 0; x < width; ++x)
            castX[c][static_cast<std::size_t>(x)] = static_cast<int>(30 * std::sin(x * fx + phase));
        for (int y = 0; y < height; ++y)
            castY[c][static_cast<std::size_t>(y)] = static_cast<int>(25 * std::cos(y * fy + 2 * phase));
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < width; ++x, row += 3) {
            const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 73856093u ^
                                        static_cast<std::uint32_t>(y) * 19349663u ^ (seed * 83492791u));
            for (int c = 0; c < kChannels; ++c) {
                // Each channel takes its own byte of the hash, giving grain of -7..7, which is
                // added together with a cast of up to ±55 to the scene's value.
                const int grain = static_cast<int>((h >> (c * 8)) % 15) - 7;
                const int cast =
                    castX[c][static_cast<std::size_t>(x)] + castY[c][static_cast<std::size_t>(y)];
                row[c] = clampByte(row[c] + cast + grain);
            }
        }
    }
    return picture;
}
