#pragma once
// Pictures with known pixels for the codec's tests.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "zkr/zkr_types.h"

namespace zkr_test {

using Pixel = std::array<std::uint8_t, 3>;

// Every pixel different (its row-major number in its three bytes), so a copied pixel shows
// exactly where it came from.
inline std::vector<std::uint8_t> NumberedPicture(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t p = 0; p < pixels.size() / 3; ++p) {
        pixels[p * 3] = static_cast<std::uint8_t>(p);
        pixels[p * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
        pixels[p * 3 + 2] = static_cast<std::uint8_t>(p >> 16);
    }
    return pixels;
}

inline Pixel PixelAt(const std::vector<std::uint8_t>& pixels, int width, int row, int column) {
    const std::size_t at = (static_cast<std::size_t>(row) * width + column) * 3;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

inline Pixel BytesAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return {bytes[at], bytes[at + 1], bytes[at + 2]};
}

// The last source row (or column) that lands on scaled position s at level c: the one whose
// value the block keeps.
inline int LastSource(int s, int c, int side) {
    const int next = ((s + 1) * 100 + c - 1) / c;
    return (next < side ? next : side) - 1;
}

// Smooth gradients with some texture: what the JPEG of a mosaic usually sees.
inline std::vector<std::uint8_t> PhotoLikePicture(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int j = 0; j < height; ++j)
        for (int k = 0; k < width; ++k) {
            const std::size_t at = (static_cast<std::size_t>(j) * width + k) * 3;
            const int noise = static_cast<int>(random() % 9) - 4;
            pixels[at] = static_cast<std::uint8_t>(std::clamp(40 + 150 * k / width + noise, 0, 255));
            pixels[at + 1] = static_cast<std::uint8_t>(std::clamp(60 + 120 * j / height + noise, 0, 255));
            pixels[at + 2] =
                static_cast<std::uint8_t>(std::clamp(200 - 100 * (j + k) / (width + height) + noise, 0, 255));
        }
    return pixels;
}

} // namespace zkr_test
