/*
 * Checks the two luminance evaluations against each other and against the histogram passes built
 * on them. luminanceBin must give luminanceBinDirect's bin for every grey and, in a threaded
 * sweep, for all 2^24 colours. luminancePass must count random blue, green, red pixels into the
 * same luminance and per-channel bins, with or without channel histograms. luminanceOfColours, fed
 * a ColourTable of the same pixels, must reproduce luminancePass's histogram.
 */
#include "console_analyser/luminance.h"

#include "common/colour_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace {

TEST(LuminanceBin, BlackWhiteAndGreysFollowTheDirectEvaluation) {
    EXPECT_EQ(luminanceBinDirect(0, 0, 0), 0);
    EXPECT_EQ(luminanceBinDirect(255, 255, 255), 255);
    // Every grey from 0 to 255 is compared, so both ends and each bin edge are hit.
    for (int v = 0; v < 256; ++v) {
        const auto byte = static_cast<std::uint8_t>(v);
        const int bin = luminanceBinDirect(byte, byte, byte);
        // The weights add up to just below 1, so a grey lands in its own bin or the one below.
        EXPECT_TRUE(bin == v || bin == v - 1) << "grey " << v << " in bin " << bin;
        EXPECT_EQ(luminanceBin(byte, byte, byte), bin) << "grey " << v;
    }
}

TEST(LuminanceBin, TablesGiveTheDirectBinForEveryColour) {
    // All 2^24 colours, in shards by blue byte.
    std::atomic<int> mismatches{0};
    // 0xFFFFFFFF lies above the largest packed colour 0xFFFFFF, so it can only mean that no
    // mismatch was stored.
    std::atomic<std::uint32_t> firstMismatch{0xFFFFFFFF};
    const unsigned shards = 4;
    std::vector<std::thread> workers;
    for (unsigned shard = 0; shard < shards; ++shard) {
        // shard is captured by value because the loop variable moves on while the worker runs;
        // everything else is shared by reference.
        workers.emplace_back([&, shard] {
            // With four shards each worker takes every fourth blue byte, e.g. shard 1 takes 1, 5,
            // 9, ..., 253, so the four cover 0..255 once between them.
            for (unsigned blue = shard; blue < 256; blue += shards)
                for (unsigned green = 0; green < 256; ++green)
                    for (unsigned red = 0; red < 256; ++red) {
                        const auto b = static_cast<std::uint8_t>(blue), g = static_cast<std::uint8_t>(green),
                                   r = static_cast<std::uint8_t>(red);
                        if (luminanceBin(b, g, r) != luminanceBinDirect(b, g, r)) {
                            ++mismatches;
                            // Workers store in any order, so this ends up holding whichever
                            // mismatching colour was stored last. Packing blue 1, green 2, red 3
                            // gives 0x010203.
                            firstMismatch = blue << 16 | green << 8 | red;
                        }
                    }
        });
    }
    // The counters are read only after every worker has joined.
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(mismatches.load(), 0) << "e.g. colour (blue << 16 | green << 8 | red) " << firstMismatch.load();
}

// Bytes come in blue, green, red order, so buffer[i] feeds the blue histogram and is the first
// argument of luminanceBinDirect.
TEST(LuminancePass, CountsEveryPixelInItsBinAndChannels) {
    std::mt19937 random(7);
    const std::int64_t pixels = 10007;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(pixels) * 3);
    for (auto& byte : buffer)
        byte = static_cast<std::uint8_t>(random());
    std::int32_t expectedLum[256] = {}, expectedBlue[256] = {}, expectedGreen[256] = {},
                 expectedRed[256] = {};
    for (std::size_t i = 0; i < buffer.size(); i += 3) {
        ++expectedLum[luminanceBinDirect(buffer[i], buffer[i + 1], buffer[i + 2])];
        ++expectedBlue[buffer[i]];
        ++expectedGreen[buffer[i + 1]];
        ++expectedRed[buffer[i + 2]];
    }
    std::int32_t lum[256], blue[256], green[256], red[256];
    for (auto* h : {lum, blue, green, red})
        std::fill(h, h + 256, 12345); // the pass sets, never adds
    // ChannelHistograms takes its tables in blue, green, red order.
    const ChannelHistograms channels{blue, green, red};
    luminancePass(buffer.data(), pixels, lum, &channels);
    for (int k = 0; k < 256; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lum[k], expectedLum[k]);
        EXPECT_EQ(blue[k], expectedBlue[k]);
        EXPECT_EQ(green[k], expectedGreen[k]);
        EXPECT_EQ(red[k], expectedRed[k]);
    }
    std::int32_t lumOnly[256];
    // Leaving out the channel histograms must not change the luminance histogram.
    luminancePass(buffer.data(), pixels, lumOnly);
    EXPECT_TRUE(std::equal(lumOnly, lumOnly + 256, lum));

    // From the colours of a table that counted the same pixels, with every grey (they lie right
    // at a bin's edge) and repeats added: the same histogram.
    for (int v = 0; v < 256; ++v)
        for (int copy = 0; copy < 1 + v % 3; ++copy)
            buffer.insert(buffer.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                         static_cast<std::uint8_t>(v)});
    // The greys add 1 + v % 3 copies each: 256 single copies, plus 85 extra for remainder 1 and
    // 170 for remainder 2, 511 in all. So all is 10,007 + 511 = 10,518 pixels.
    const auto all = static_cast<std::int64_t>(buffer.size() / 3);
    luminancePass(buffer.data(), all, lumOnly);
    ColourTable table(all, true);
    table.add(buffer.data(), static_cast<std::size_t>(all));
    std::int32_t fromColours[256];
    // Prefilled like the pass's tables, so luminanceOfColours must set every bin rather than add
    // to it.
    std::fill(fromColours, fromColours + 256, 12345);
    luminanceOfColours(table, fromColours);
    EXPECT_TRUE(std::equal(fromColours, fromColours + 256, lumOnly));
}

} // namespace
