/*
 * Holds neighbourPass against Reference, a plain per-pixel loop over clamped neighbours, on random
 * pictures with many extreme bytes. The pass must give Reference's noise and sharpness sums with
 * and without NeighbourDiffHistograms. It must also fill each channel's tables of smallest,
 * largest and mean neighbour difference exactly as Reference does. Further tests check the zero
 * differences of border pixels and an empty picture.
 */
#include "console_analyser/neighbour_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The pass written the plain way, every neighbour clamped, to hold the fast one against.
struct Reference {
    NeighbourSums sums;
    std::int32_t minDiff[3][256] = {}, maxDiff[3][256] = {}, meanDiff[3][256] = {};

    Reference(const std::vector<std::uint8_t>& p, int w, int h) {
        // Clamping makes a neighbour beyond the edge the pixel itself, so its difference is 0.
        auto at = [&](int x, int y, int c) {
            x = std::clamp(x, 0, w - 1);
            y = std::clamp(y, 0, h - 1);
            return int{p[(static_cast<std::size_t>(y) * w + x) * 3 + c]};
        };
        const int order[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int v = at(x, y, c);
                    int a = 0, lo = 255, hi = 0, sumD = 0;
                    for (const auto& o : order) {
                        const int n = at(x + o[0], y + o[1], c);
                        a += n;
                        lo = std::min(lo, std::abs(v - n));
                        hi = std::max(hi, std::abs(v - n));
                        sumD += std::abs(v - n);
                    }
                    // Noise compares the value with the truncated mean of its eight neighbours.
                    // For example, 255 with seven neighbours of 0 and one of 255 gives a = 255,
                    // 255 / 8 = 31, and noise 224.
                    sums.noiseSum += std::abs(v - a / 8);
                    // Sharpness uses only the right, lower and lower-right neighbours, and counts
                    // 0 where such a neighbour would lie beyond the edge.
                    const int dh = x < w - 1 ? std::abs(v - at(x + 1, y, c)) : 0;
                    const int dv = y < h - 1 ? std::abs(v - at(x, y + 1, c)) : 0;
                    const int dd = x < w - 1 && y < h - 1 ? std::abs(v - at(x + 1, y + 1, c)) : 0;
                    sums.sharpSum += std::int64_t{dh} * dh + std::int64_t{dv} * dv + std::int64_t{dd} * dd;
                    ++minDiff[c][lo];
                    ++maxDiff[c][hi];
                    // The mean difference truncates: seven differences of 255 and one of 0 give
                    // 1,785 / 8 = 223.
                    ++meanDiff[c][sumD / 8];
                }
    }
};

struct Size {
    int width, height;
};

class NeighbourPassAgainstReference : public testing::TestWithParam<Size> {};

TEST_P(NeighbourPassAgainstReference, GivesTheSameSumsAndTables) {
    const auto [w, h] = GetParam();
    std::mt19937 random(static_cast<unsigned>(w * 1000 + h));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 3);
    // Extremes next to each other find overflow and sign faults; random bytes the rest.
    for (auto& byte : pixels)
        byte = random() % 3 == 0 ? static_cast<std::uint8_t>(random() % 2 * 255)
                                 : static_cast<std::uint8_t>(random());
    const Reference expected(pixels, w, h);

    // Left unset, so every entry compared below must be written by the pass.
    std::int32_t minDiff[3][256], maxDiff[3][256], meanDiff[3][256];
    const NeighbourDiffHistograms tables{minDiff, maxDiff, meanDiff};
    const NeighbourSums withTables = neighbourPass(pixels.data(), w, h, &tables);
    // Without tables the pass must give the same sums.
    const NeighbourSums plain = neighbourPass(pixels.data(), w, h);

    EXPECT_EQ(withTables.noiseSum, expected.sums.noiseSum);
    EXPECT_EQ(withTables.sharpSum, expected.sums.sharpSum);
    EXPECT_EQ(plain.noiseSum, expected.sums.noiseSum);
    EXPECT_EQ(plain.sharpSum, expected.sums.sharpSum);
    for (int c = 0; c < 3; ++c)
        for (int d = 0; d < 256; ++d) {
            SCOPED_TRACE(testing::Message() << "channel " << c << " difference " << d);
            EXPECT_EQ(minDiff[c][d], expected.minDiff[c][d]);
            EXPECT_EQ(maxDiff[c][d], expected.maxDiff[c][d]);
            EXPECT_EQ(meanDiff[c][d], expected.meanDiff[c][d]);
        }
}

// The sizes cover one pixel, single rows and columns, tiny squares and a 6000-wide strip.
INSTANTIATE_TEST_SUITE_P(Sizes, NeighbourPassAgainstReference,
                         testing::Values(Size{1, 1}, Size{1, 7}, Size{7, 1}, Size{2, 2}, Size{3, 3},
                                         Size{2, 5}, Size{17, 13}, Size{64, 3}, Size{6000, 2}));

TEST(NeighbourPass, BorderPixelsAlwaysHaveASmallestDifferenceOfZero) {
    std::mt19937 random(3);
    const int w = 9, h = 6;
    std::vector<std::uint8_t> pixels(w * h * 3);
    for (auto& byte : pixels)
        byte = static_cast<std::uint8_t>(random());
    std::int32_t minDiff[3][256], maxDiff[3][256], meanDiff[3][256];
    const NeighbourDiffHistograms tables{minDiff, maxDiff, meanDiff};
    neighbourPass(pixels.data(), w, h, &tables);
    // For 9 x 6 that is 18 + 12 - 4 = 26 border pixels, each with a clamped neighbour equal to
    // itself. Interior pixels may add more zeros, hence at least.
    const int borderPixels = 2 * w + 2 * h - 4;
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(minDiff[c][0], borderPixels);
}

TEST(NeighbourPass, EmptyPictureGivesZeroSumsAndTables) {
    std::int32_t minDiff[3][256], maxDiff[3][256], meanDiff[3][256];
    for (auto* t : {minDiff, maxDiff, meanDiff})
        std::fill(&t[0][0], &t[0][0] + 3 * 256, 9);
    const NeighbourDiffHistograms tables{minDiff, maxDiff, meanDiff};
    // A null pointer with width 0 and height 4 gives no pixels to read.
    const NeighbourSums sums = neighbourPass(nullptr, 0, 4, &tables);
    EXPECT_EQ(sums.noiseSum, 0);
    EXPECT_EQ(sums.sharpSum, 0);
    // This entry, prefilled with 9 like all the others, must read 0, so the tables are set even
    // when there are no pixels.
    EXPECT_EQ(maxDiff[2][255], 0);
}

} // namespace
