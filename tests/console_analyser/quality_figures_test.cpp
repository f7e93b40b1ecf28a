/*
 * Checks the figure functions on hand-made histograms and sums. These are histogramSpan's
 * narrowest run holding a percentage, brightness from the truncated mean bin offset, and contrast
 * from the 80 per cent span. The rest are noise scaled by contrast and pixel count, and sharpness
 * from the root mean square difference. Cases near 48 and 300 megapixels push products, sums and
 * divisors past 2^31.
 */
#include "console_analyser/histogram_span.h"
#include "console_analyser/quality_figures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace {

// Bins not listed stay 0.
struct Histogram {
    std::int32_t bins[256] = {};
    Histogram(std::initializer_list<std::pair<int, std::int32_t>> entries) {
        for (const auto& [bin, count] : entries)
            bins[bin] = count;
    }
};

TEST(HistogramSpan, IsTheNarrowestRunHoldingThePercentage) {
    struct Case {
        const char* what;
        Histogram hist;
        std::int64_t total;
        std::int32_t percent;
        std::int32_t expected;
    };
    // The span is the last bin minus the first of the narrowest run reaching percent of total. On
    // the narrow side, bins 100 and 103 hold 90 of 100, a span of 3 rather than 100. 256 means the
    // bins never reach the threshold.
    const Case cases[] = {
        {"empty histogram, nothing to reach", {}, 0, 80, 0},
        {"all in one bin", {{42, 10}}, 10, 80, 0},
        {"two bins of five", {{10, 5}, {20, 5}}, 10, 80, 10},
        {"black and white halves", {{0, 50}, {255, 50}}, 100, 80, 255},
        {"the narrow side wins", {{0, 10}, {100, 45}, {103, 45}}, 100, 80, 3},
        {"fewer entries than the threshold", {{5, 10}}, 100, 80, 256},
        {"one per cent of a spread", {{0, 1}, {1, 1}, {2, 98}}, 100, 1, 0},
        {"a hundred per cent spans first to last occupied bin", {{3, 1}, {9, 98}, {200, 1}}, 100, 100, 197},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(histogramSpan(c.hist.bins, c.total, c.percent), c.expected);
    }
}

TEST(HistogramSpan, ThresholdBeyondThirtyTwoBitsStaysRight) {
    // 48 megapixels x 80 per cent does not fit 32 bits.
    const Histogram halves{{0, 24'000'000}, {255, 24'000'000}};
    // The product 48,000,000 x 80 = 3,840,000,000 is beyond int32, while the threshold is
    // 38,400,000; each half holds 24,000,000, so both ends are needed.
    EXPECT_EQ(histogramSpan(halves.bins, 48'000'000, 80), 255);
    const Histogram mostlyOne{{0, 1'000'000}, {128, 47'000'000}};
    // Bin 128 alone holds 47,000,000, above the 80 per cent threshold, so the span is 0; at 100
    // per cent bin 0 must join, giving a span of 128.
    EXPECT_EQ(histogramSpan(mostlyOne.bins, 48'000'000, 80), 0);
    EXPECT_EQ(histogramSpan(mostlyOne.bins, 48'000'000, 100), 128);
}

TEST(Brightness, FollowsTheMeanBinTruncatedTowardZero) {
    struct Case {
        const char* what;
        Histogram hist;
        std::int64_t pixels;
        std::int32_t offset;
        std::int32_t percent;
    };
    // The percentages follow (offset x 100 + 12,800) / 255: -128 gives 0, 0 gives 50 and 127 gives
    // 100. The white 48 megapixels sum to 127 x 48,000,000 = 6,096,000,000, beyond 32 bits.
    const Case cases[] = {
        {"black", {{0, 10}}, 10, -128, 0},
        {"white", {{255, 10}}, 10, 127, 100},
        {"middle", {{128, 10}}, 10, 0, 50},
        {"a sum of -1 over two pixels is 0, not -1", {{127, 1}, {128, 1}}, 2, 0, 50},
        {"48 megapixels of white", {{255, 48'000'000}}, 48'000'000, 127, 100},
        {"48 megapixels of black", {{0, 48'000'000}}, 48'000'000, -128, 0},
        {"no pixels", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(meanLuminanceOffset(c.hist.bins, c.pixels), c.offset);
        EXPECT_EQ(brightnessPercent(c.hist.bins, c.pixels), c.percent);
    }
}

TEST(Contrast, ScalesTheEightyPercentSpanToAHundred) {
    const Histogram halves{{0, 50}, {255, 50}};
    // The 80 per cent span is scaled by 100 / 255, so a span of 255 gives 100.
    EXPECT_EQ(contrastPercent(halves.bins, 100), 100);
    const Histogram narrow{{100, 50}, {151, 50}};
    EXPECT_EQ(contrastPercent(narrow.bins, 100), 20); // 51 x 100 / 255
    // With no pixels the span is 0, and so is contrast.
    EXPECT_EQ(contrastPercent(narrow.bins, 0), 0);
}

TEST(Noise, MultipliesThenDividesByContrastThenByPixels) {
    struct Case {
        const char* what;
        std::int64_t noiseSum;
        std::int32_t contrast;
        std::int64_t pixels;
        std::int32_t expected;
    };
    // noiseFigure takes noiseSum x 40 / contrast / pixels, truncating at each step. So 100 x 40 =
    // 4,000, then / 3 = 1,333, then / 10 = 133; and 3,000,000,000 x 40 / 50 = 2,400,000,000, then
    // / 48,000,000 = 50.
    const Case cases[] = {
        {"12 megapixels: 2,400,000,000 / 40 / 12,000,000", 60'000'000, 40, 12'000'000, 5},
        {"contrast 0 means no noise however noisy", 900'000'000, 0, 1'000'000, 0},
        {"each division truncates", 100, 3, 10, 133},
        {"a sum beyond 2^31 on 48 megapixels", 3'000'000'000, 50, 48'000'000, 50},
        {"no pixels", 0, 40, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(noiseFigure(c.noiseSum, c.contrast, c.pixels), c.expected);
    }
}

TEST(Sharpness, IsTheRootMeanSquareDifferenceAsPercentOfSeventy) {
    struct Case {
        const char* what;
        std::int64_t sharpSum;
        std::int64_t pixels;
        std::int32_t expected;
    };
    // Sharpness is the square root of sharpSum / (9 x pixels) as a percentage of 70, capped at
    // 100. For example, 9 x 100 x 35 x 35 = 1,102,500, over 900 is 1,225, root 35, half of 70. 9 x
    // 300,000,000 = 2,700,000,000 passes 2^31.
    const Case cases[] = {
        {"no differences", 0, 100, 0},
        {"root mean square 35", 9 * 100 * 35 * 35, 100, 50},
        {"root mean square 70", 9 * 100 * 70 * 70, 100, 100},
        {"above 70 is capped", 9 * 100 * 200 * 200, 100, 100},
        {"divisor beyond 2^31 (300 megapixels)", 9LL * 300'000'000 * 35 * 35, 300'000'000, 50},
        {"no pixels", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sharpnessPercent(c.sharpSum, c.pixels), c.expected);
    }
}

} // namespace
