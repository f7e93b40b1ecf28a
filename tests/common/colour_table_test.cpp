/*
 * Checks ColourTable, which counts the distinct colours of a picture whose pixel count is fixed up
 * front and which is fed in bands of packed three-byte pixels. The counts and the order of first
 * appearance are compared with a map built here, and overfilling must throw.
 */
#include "common/colour_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Packs a pixel's three bytes into one key, first byte highest, the form that colours() and
// countOf are compared in.
std::uint32_t keyOf(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// Pixels whose colours repeat unevenly and spread over the whole table.
std::vector<std::uint8_t> scatteredPixels(std::size_t count) {
    std::vector<std::uint8_t> pixels(count * 3);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        // A fixed linear congruential sequence, so every run sees the same pixels; every third
        // pixel draws from only 5000 keys, 3301 apart and below 2^24, so those repeat, while the
        // others rarely do.
        state = state * 1103515245u + 12345u;
        const std::uint32_t key = i % 3 == 0 ? (state >> 8) % 5000 * 3301 : state >> 8;
        pixels[3 * i] = static_cast<std::uint8_t>(key >> 16);
        pixels[3 * i + 1] = static_cast<std::uint8_t>(key >> 8);
        pixels[3 * i + 2] = static_cast<std::uint8_t>(key);
    }
    return pixels;
}

// Counted band by band of any size, on small pages and on huge ones (from 2^16 pixels), the table
// holds every colour's count and lists each colour once, in the order of its first pixel.
TEST(ColourTable, BandsOfAnySizeGiveEveryCountAndTheColoursInOrderOfAppearance) {
    for (const std::size_t pixelCount : {std::size_t{1}, std::size_t{100}, std::size_t{1} << 17}) {
        const std::vector<std::uint8_t> pixels = scatteredPixels(pixelCount);
        std::map<std::uint32_t, std::uint32_t> counts;
        std::vector<std::uint32_t> order;
        for (std::size_t i = 0; i < pixelCount; ++i)
            if (counts[keyOf(&pixels[3 * i])]++ == 0) order.push_back(keyOf(&pixels[3 * i]));
        for (const std::size_t band : {pixelCount, std::size_t{1}, std::size_t{7}, std::size_t{4099}}) {
            SCOPED_TRACE(testing::Message() << pixelCount << " pixels in bands of " << band);
            ColourTable table(static_cast<std::int64_t>(pixelCount), true);
            // The last band is cut short: 100 pixels in bands of 7 are 14 full bands and one of 2.
            for (std::size_t first = 0; first < pixelCount; first += band)
                table.add(&pixels[3 * first], std::min(band, pixelCount - first));
            ASSERT_EQ(table.distinct(), order.size());
            EXPECT_EQ(std::vector<std::uint32_t>(table.colours(), table.colours() + table.distinct()), order);
            for (const auto& [key, count] : counts)
                ASSERT_EQ(table.countOf(key), count) << key;
        }
    }
}

TEST(ColourTable, RefusesMorePixelsThanThePictureHolds) {
    const std::vector<std::uint8_t> pixels = scatteredPixels(10);
    for (const bool list : {false, true}) {
        ColourTable table(10, list);
        // With room for 10, 6 fit; adding 5 would make 11 and throws, and the refused pixels do
        // not count, since 4 more then fill the table exactly.
        table.add(pixels.data(), 6);
        EXPECT_THROW(table.add(pixels.data(), 5), std::length_error);
        table.add(pixels.data() + 18, 4);
        EXPECT_THROW(table.add(pixels.data(), 1), std::length_error);
    }
}

} // namespace
