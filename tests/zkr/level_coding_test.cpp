/*
 * Checks the ZKR level coding. Each used level c from 1 to 100 scales the picture to c/100 and
 * stores, lowest level first, the 8 x 8 blocks of 192 bytes that hold pixels at that level.
 * Hand-traced cases fix exact sizes and offsets. Random pictures and records from RandomSide and
 * RandomRect, with fixed seeds, compare the fast Encode, Decode and SweepLevelMap against the
 * plain reference coder, and LevelPlan's block-by-block coder against its whole-array coding.
 * EncodeFast and DecodeFast fill their buffers with kUntouched first, so any byte the codec leaves
 * alone shows in the comparisons.
 */
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "live_bytes.h"
#include "platform/core/exception.h"
#include "reference_level_coding.h"
#include "test_pictures.h"
#include "zkr/block_mosaic.h"
#include "zkr/level_plan.h"
#include "zkr/level_sweep.h"
#include "zkr/zkr.h"

namespace {

using zkr_test::BytesAt;
using zkr_test::LastSource;
using zkr_test::NumberedPicture;
using zkr_test::Pixel;
using zkr_test::PixelAt;

// Fill for block arrays and outputs before coding, so that bytes the codec never writes stay
// recognisable.
constexpr std::uint8_t kUntouched = 0xEE;

// size is what Encode returned. blocks is as long as BlockArraySize's bound, which can exceed
// size, so the tail past size can be compared too.
struct Coded {
    int size = 0;
    std::vector<std::uint8_t> blocks;
};

Coded EncodeFast(int width, int height, const std::vector<std::uint8_t>& src, int background,
                 const std::vector<ZKR_RECT>& rects) {
    Coded coded;
    // BlockArraySize gets the same records Encode gets. Encode writes through a raw pointer, so
    // the buffer must already be this long.
    const auto bound =
        ZKR::BlockArraySize(width, height, background, static_cast<int>(rects.size()), rects.data());
    coded.blocks.assign(static_cast<std::size_t>(bound), kUntouched);
    coded.size = ZKR::Encode(width, height, src.data(), coded.blocks.data(), background,
                             static_cast<int>(rects.size()), rects.data());
    return coded;
}

std::vector<std::uint8_t> DecodeFast(int width, int height, const Coded& coded, int background,
                                     const std::vector<ZKR_RECT>& rects) {
    // Pixels that no stored block covers keep kUntouched, which the level-0 and edge-column tests
    // look for.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 3, kUntouched);
    ZKR::Decode(width, height, out.data(), coded.blocks.data(), static_cast<unsigned>(coded.size), background,
                static_cast<int>(rects.size()), rects.data());
    return out;
}

TEST(LevelCoding, TwentyByTenExampleStoresPixelsAtTheirWorkedOffsets) {
    // Level 50 scales 20 x 10 to 10 x 5, a 2 x 1 block grid with both blocks needed. Level 100 is
    // a 3 x 2 grid, of which only blocks 0 and 1 hold the record's pixels (rows 2..5, columns
    // 4..11). That makes 4 blocks of 192 bytes, 768 in all.
    const std::vector<ZKR_RECT> rects{{4, 2, 8, 4, 100}};
    const auto src = NumberedPicture(20, 10);

    const Coded coded = EncodeFast(20, 10, src, 50, rects);

    EXPECT_EQ(coded.size, 768);
    // Level 50 comes first at offset 0, so level 100 starts at 384. For pixel (3, 9), block 1 adds
    // 192, row 3 adds 3 * 24 and column 9 lands on in-block column 1, adding 3: 651. Pixel (9, 17)
    // scales to (4, 8): block 1 of level 50, in-block row 4, column 0, so 192 + 96 = 288.
    EXPECT_EQ(BytesAt(coded.blocks, 651), PixelAt(src, 20, 3, 9));  // level 100, block 1
    EXPECT_EQ(BytesAt(coded.blocks, 288), PixelAt(src, 20, 9, 17)); // level 50, last of four
}

TEST(LevelCoding, TwentyByTenExampleDecodesLevel100BlocksOverLevel50Data) {
    const std::vector<ZKR_RECT> rects{{4, 2, 8, 4, 100}};
    const auto src = NumberedPicture(20, 10);

    // Decode writes level 50 first, every pixel of its needed blocks. Level 100 then overwrites
    // every pixel its two needed blocks cover, rows 0..7 and columns 0..15, whatever level the map
    // gives those pixels.
    const auto out = DecodeFast(20, 10, EncodeFast(20, 10, src, 50, rects), 50, rects);

    for (int j = 0; j < 10; ++j)
        for (int k = 0; k < 20; ++k) {
            SCOPED_TRACE("pixel " + std::to_string(j) + ", " + std::to_string(k));
            const bool inLevel100Blocks = j < 8 && k < 16;
            // Outside those blocks a pixel shows the last source pixel written to its scaled
            // position at level 50. For row 8, scaled row 4, LastSource gives ceil(500 / 50) - 1 =
            // 9.
            const Pixel expected = inLevel100Blocks ? PixelAt(src, 20, j, k)
                                                    : PixelAt(src, 20, LastSource(j * 50 / 100, 50, 10),
                                                              LastSource(k * 50 / 100, 50, 20));
            EXPECT_EQ(PixelAt(out, 20, j, k), expected);
        }
    EXPECT_EQ(PixelAt(out, 20, 8, 16), PixelAt(src, 20, 9, 17));
}

TEST(LevelCoding, FullPictureRecordNeedsEveryBlockEvenBeyondThePictureBytes) {
    const std::vector<ZKR_RECT> rects{{0, 0, 100, 100, 100}};
    const auto src = NumberedPicture(100, 100);

    // At level 100 the 100 x 100 picture is a 13 x 13 grid whose edge blocks hold only 4 rows or
    // columns of pixels. So 169 blocks, 32448 bytes, outweigh the picture's 30000 bytes.
    const Coded coded = EncodeFast(100, 100, src, 90, rects);
    const auto out = DecodeFast(100, 100, coded, 90, rects);

    EXPECT_EQ(coded.size, 32448); // 169 blocks of level 100; level 90 holds no pixel
    EXPECT_EQ(out, src);
}

TEST(LevelCoding, EdgeColumnUsesTheNextBlockRowsFirstBlockAndIsSkippedBelowTheGrid) {
    const auto src = NumberedPicture(1001, 200);

    const Coded coded = EncodeFast(1001, 200, src, 8, {});
    const auto out = DecodeFast(1001, 200, coded, 8, {});

    // 8 * 1001 / 100 = 80 and 8 * 200 / 100 = 16 give a 10 x 2 grid, yet column 1000 scales to 80,
    // past the grid. Its block number, 1000 * 8 / 800 = 10, wraps to the first block of the next
    // block row.
    EXPECT_EQ(coded.size, 20 * 192); // level 8: a 10 x 2 grid, all needed
    // Row 50, column 1000: block 10, in-block row 4, column 0, where the pixels of scaled row 12,
    // column 0 (source rows 150..162, columns 0..12) are written later and win.
    EXPECT_EQ(PixelAt(out, 1001, 50, 1000), PixelAt(src, 1001, 162, 12));
    // Rows 100..199 of column 1000 land on block 20, outside the grid: not written.
    EXPECT_EQ(PixelAt(out, 1001, 150, 1000), (Pixel{kUntouched, kUntouched, kUntouched}));
}

TEST(LevelCoding, PixelsOfLevelZeroKeepWhatOutHeldUnlessAnotherLevelsBlockCoversThem) {
    const std::vector<ZKR_RECT> rects{{20, 20, 4, 4, 100}};
    const auto src = NumberedPicture(40, 40);

    // The background 0 is never coded, since coded levels run from 1. Only the record's level-100
    // block, rows and columns 16..23, is written back.
    const auto out = DecodeFast(40, 40, EncodeFast(40, 40, src, 0, rects), 0, rects);

    EXPECT_EQ(PixelAt(out, 40, 16, 16), PixelAt(src, 40, 16, 16)); // inside the record's 8 x 8 block
    EXPECT_EQ(PixelAt(out, 40, 0, 0), (Pixel{kUntouched, kUntouched, kUntouched}));
}

// The map the sweep stands for, written out row by row.
std::vector<std::uint8_t> SweptMap(int width, int height, int background,
                                   const std::vector<ZKR_RECT>& rects) {
    // 0xEE is no level, so any pixel that no band covers fails the comparison.
    std::vector<std::uint8_t> map(static_cast<std::size_t>(width) * height, 0xEE);
    zkr::SweepLevelMap(width, height, background, static_cast<int>(rects.size()), rects.data(),
                       [&](const zkr::MapBand& band) {
                           for (std::int64_t j = band.firstRow; j < band.endRow; ++j)
                               for (std::size_t s = 0; s < band.levels.size(); ++s)
                                   std::fill(map.begin() + j * width + band.columns[s],
                                             map.begin() + j * width + band.columns[s + 1], band.levels[s]);
                           return true;
                       });
    return map;
}

struct MapCase {
    const char* name;
    int width, height, background;
    std::vector<ZKR_RECT> rects;
    std::vector<std::pair<int, int>> levelAt; // {map index, level}
};

TEST(LevelMap, RunsAreLinearInTheMapClippedToItAndPaintedInOrder) {
    // Map indices are row * 10 + column. A run at (3, 1) of width 8 covers indices 13..20, whose
    // last lies in row 2; the second row's run is 23..30. In the extreme case row r starts at 10r
    // + 2147483647 and runs as long again, so only rows near -214748365 reach the map, and they
    // cover all 40 pixels.
    const std::vector<MapCase> cases{
        {"run past the row end paints the next row's first pixel",
         10,
         4,
         50,
         {{3, 1, 8, 2, 90}},
         {{10, 50}, {13, 90}, {20, 90}, {21, 50}, {30, 90}, {31, 50}}},
        {"negative x starts on the previous row",
         10,
         4,
         50,
         {{-2, 2, 4, 1, 90}},
         {{17, 50}, {18, 90}, {19, 90}, {20, 90}, {21, 90}, {22, 50}}},
        {"runs before the first byte are dropped",
         10,
         4,
         50,
         {{0, -3, 5, 4, 90}},
         {{0, 90}, {4, 90}, {5, 50}}},
        {"runs past the last byte are dropped",
         10,
         4,
         50,
         {{8, 3, 5, 3, 90}},
         {{37, 50}, {38, 90}, {39, 90}}},
        {"empty records paint nothing",
         10,
         4,
         50,
         {{0, 0, 0, 4, 90}, {0, 0, 4, -1, 90}},
         {{0, 50}, {39, 50}}},
        {"the later record wins the overlap",
         10,
         4,
         50,
         {{0, 0, 6, 2, 90}, {4, 0, 6, 2, 10}},
         {{3, 90}, {4, 10}, {13, 90}, {14, 10}}},
        {"a run wider than the picture covers whole rows",
         10,
         4,
         50,
         {{5, 0, 2000000000, 2, 90}},
         {{4, 50}, {5, 90}, {39, 90}}},
        {"extreme coordinates stay clipped",
         10,
         4,
         50,
         {{2147483647, -2147483647 - 1, 2147483647, 2147483647, 90}},
         {{0, 90}, {39, 90}}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto map = SweptMap(c.width, c.height, c.background, c.rects);
        for (const auto& [index, level] : c.levelAt)
            EXPECT_EQ(map[static_cast<std::size_t>(index)], level) << "at " << index;
        if (c.rects.front().height < 1000) { // the plain painter loops over every row of the record
            EXPECT_EQ(map, reference::LevelMap(c.width, c.height, c.background, c.rects));
        }
    }
}

ZKR_RECT RandomRect(std::mt19937& random, int width, int height);
int RandomSide(std::mt19937& random);

TEST(LevelMap, SweptRowsGiveTheMapOfPaintingInOrder) {
    // A fixed seed keeps every round repeatable. Each round has up to 11 records over a picture 1
    // to 260 pixels a side, on background 50.
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        const int width = RandomSide(random), height = RandomSide(random);
        std::vector<ZKR_RECT> rects;
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            rects.push_back(RandomRect(random, width, height));
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(SweptMap(width, height, 50, rects), reference::LevelMap(width, height, 50, rects));
    }
}

// Many records, most of them single pixels and short runs (which the sweep lays over their rows
// rather than keeping in its tree), among records of every other kind, so that a pixel lies both
// under and over larger records and long and short changes of the row come by turns.
TEST(LevelMap, ManySmallRecordsAmongLargeOnesGiveTheMapOfPaintingInOrder) {
    std::mt19937 random(8);
    const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 40; ++round) {
        const int width = RandomSide(random), height = RandomSide(random);
        std::vector<ZKR_RECT> rects;
        for (int n = in(50, 600); n > 0; --n) {
            // Nine tenths of the records are small. One tenth are random records, one tenth are
            // one-row runs of up to 12 pixels that may start left of the picture or on row -1, one
            // tenth are up to 3 x 3, and seven tenths are single pixels inside.
            switch (in(0, 9)) {
            case 0:
                rects.push_back(RandomRect(random, width, height));
                break;
            case 1:
                rects.push_back({in(-width, width), in(-1, height), in(1, 12), 1, in(0, 100)});
                break;
            case 2:
                rects.push_back({in(0, width), in(-1, height), in(1, 3), in(1, 3), in(0, 100)});
                break;
            default:
                rects.push_back({in(0, width - 1), in(0, height - 1), 1, 1, in(0, 100)});
                break;
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(SweptMap(width, height, 50, rects), reference::LevelMap(width, height, 50, rects));
    }
}

// Shapes whose painted area is hundreds of times the picture, against the map worked out by hand.
TEST(LevelMap, CostlyShapesGiveTheMapOfPaintingInOrder) {
    // The reference painter would write a million whole pictures, so the expected maps are worked
    // out here instead: the last record, level 70, covers everything.
    std::vector<ZKR_RECT> whole(1000000, ZKR_RECT{0, 0, 1000, 1000, 30}); // a million whole pictures
    whole.back().density = 70;
    const auto wholeMap = SweptMap(1000, 1000, 50, whole);
    EXPECT_TRUE(
        std::all_of(wholeMap.begin(), wholeMap.end(), [](std::uint8_t level) { return level == 70; }));

    std::vector<ZKR_RECT> nested; // each inside the last, the innermost last
    for (int i = 0; i < 500; ++i)
        nested.push_back({i, i, 1000 - 2 * i, 1000 - 2 * i, 1 + i % 100});
    const auto nestedMap = SweptMap(1000, 1000, 0, nested);
    // Pixel (j, k) lies in record i exactly when i is at most its distance to the nearest edge, so
    // the last record painting it is that ring. (3, 700) is ring 3, level 4; (500, 500) is ring
    // 499, level 100.
    for (const auto& [j, k] : {std::pair{0, 0}, {3, 700}, {499, 499}, {500, 500}, {999, 999}, {250, 10}}) {
        const int ring = std::min({j, k, 999 - j, 999 - k});
        EXPECT_EQ(nestedMap[static_cast<std::size_t>(j * 1000 + k)], 1 + ring % 100) << j << ", " << k;
    }
}

// The sweep takes all its memory before it hands on the first band: a view drawn band by band
// is either drawn whole or, when memory runs out, not touched at all.
TEST(LevelMap, TheSweepAllocatesNothingOnceTheFirstBandIsHandedOn) {
    std::mt19937 random(11);
    const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<ZKR_RECT> overlapping, crowdedRow;
    // Every third record is a random one. The others are single pixels and 2..9-pixel runs, all
    // inside 300 x 200 at levels 1..100.
    for (int n = 0; n < 3000; ++n) // tall records of all sizes among single pixels and short runs
        overlapping.push_back(n % 3 == 0   ? RandomRect(random, 300, 200)
                              : n % 3 == 1 ? ZKR_RECT{in(0, 299), in(0, 199), 1, 1, in(1, 100)}
                                           : ZKR_RECT{in(0, 290), in(0, 199), in(2, 9), 1, in(1, 100)});
    for (int x = 0; x < 300; ++x) // one row of single pixels over a record, then the record again
        crowdedRow.push_back({x, 100, 1, 1, 1 + x % 100});
    crowdedRow.push_back({0, 50, 300, 100, 40});
    for (const auto& [name, rects] : {std::pair{"overlapping", overlapping}, {"crowded row", crowdedRow}}) {
        SCOPED_TRACE(name);
        std::size_t atFirstBand = 0;
        int bands = 0;
        zkr::SweepLevelMap(300, 200, 50, static_cast<int>(rects.size()), rects.data(),
                           [&](const zkr::MapBand&) {
                               // The count at the first band is the baseline. Any allocation by
                               // the sweep after that shows as a different count at a later band.
                               if (bands++ == 0) atFirstBand = zkr_test::AllocationsSoFar();
                               EXPECT_EQ(zkr_test::AllocationsSoFar(), atFirstBand) << "band " << bands;
                               return true;
                           });
        // More than two bands, so that there are bands after the first to watch.
        EXPECT_GT(bands, 2);
    }
}

ZKR_RECT RandomRect(std::mt19937& random, int width, int height) {
    const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // One record in ten has density 0, the others 1..100.
    const int density = in(0, 9) == 0 ? 0 : in(1, 100);
    switch (in(0, 5)) {
    case 0:
        // Sides from -2 to 3 give zero and negative sizes, which paint nothing.
        return {in(-width, width), in(-3, height + 3), in(-2, 2), in(-2, 3), density}; // degenerate
    case 1:
        return {in(-width, 2 * width), in(-height, height), in(1, 3 * width), in(1, height),
                density}; // anywhere
    default: {
        const int x = in(0, width - 1), y = in(0, height - 1);
        // The width may reach one past the right edge, so the run spills onto the next row's first
        // pixel. The height stays inside.
        return {x, y, in(1, width - x + 1), in(1, height - y), density}; // inside, maybe one past
    }
    }
}

// Sides that make scaled sides multiples of 8 (edge columns and rows) and scaled sides of 0.
int RandomSide(std::mt19937& random) {
    static const int awkward[] = {1, 2, 7, 8, 9, 100, 101, 201, 200, 125, 250, 17};
    // A third of the sides come from the list, the rest are 1..260. A side of 1 scales to 0 at
    // every level below 100, since c * 1 / 100 is 0.
    return random() % 3 == 0 ? awkward[random() % std::size(awkward)] : static_cast<int>(random() % 260) + 1;
}

TEST(LevelCoding, FastCodingIsByteIdenticalToThePlainOne) {
    std::mt19937 random(4);
    for (int round = 0; round < 400; ++round) {
        const int width = RandomSide(random), height = RandomSide(random);
        const int background = static_cast<int>(random() % 101);
        std::vector<ZKR_RECT> rects;
        for (int n = static_cast<int>(random() % 7); n > 0; --n)
            rects.push_back(RandomRect(random, width, height));
        SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(width) + " x " +
                     std::to_string(height) + ", background " + std::to_string(background) + ", " +
                     std::to_string(rects.size()) + " records");
        const auto src = NumberedPicture(width, height);

        const Coded fast = EncodeFast(width, height, src, background, rects);
        // The plain coder gets a buffer of the fast one's bound, and the whole buffers are
        // compared. So the fast coder must leave untouched every byte the plain one leaves
        // untouched, the tail past size included.
        std::vector<std::uint8_t> plainBlocks(fast.blocks.size(), kUntouched);
        const int plainSize =
            reference::Encode(width, height, src.data(), plainBlocks.data(), background, rects);
        ASSERT_EQ(fast.size, plainSize);
        ASSERT_EQ(fast.blocks, plainBlocks);

        std::vector<std::uint8_t> plainOut(src.size(), kUntouched);
        reference::Decode(width, height, plainOut.data(), plainBlocks.data(), background, rects);
        // Both decodes start from kUntouched, so they must also skip the same pixels.
        ASSERT_EQ(DecodeFast(width, height, fast, background, rects), plainOut);
    }
}

// The file path codes one mosaic block row at a time, block by block; it must give the bytes
// and pixels of the whole-array coding, edge columns and partial blocks included.
TEST(LevelCoding, BlockByBlockCodingEqualsTheWholeArrayCoding) {
    std::mt19937 random(9);
    for (int round = 0; round < 152; ++round) {
        // The first two have an edge column whose block row below is only partly filled.
        const int width = round == 0 ? 201 : round == 1 ? 1001 : RandomSide(random);
        const int height = round == 0 ? 100 : round == 1 ? 203 : RandomSide(random);
        const int background = round == 0 ? 20 : round == 1 ? 8 : static_cast<int>(random() % 101);
        std::vector<ZKR_RECT> rects;
        for (int n = round < 2 ? 0 : static_cast<int>(random() % 6); n > 0; --n)
            rects.push_back(RandomRect(random, width, height));
        SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(width) + " x " +
                     std::to_string(height));
        const auto src = NumberedPicture(width, height);
        // LevelPlan works out the needed blocks once. Encode with the Array layout gives the block
        // array that the mosaic is built from.
        const zkr::LevelPlan plan(width, height, background, static_cast<int>(rects.size()), rects.data());
        std::vector<std::uint8_t> blocks(static_cast<std::size_t>(plan.Size()), 0);
        plan.Encode(src.data(), blocks.data(), zkr::BlockLayout::Array());
        TBitmap mosaic;
        zkr::BlocksToMosaic(plan.Size(), blocks.data(), mosaic);

        const zkr::LevelPlan::BlockCoder coder(plan);
        const std::int64_t count = plan.Size() / 192;
        std::vector<std::uint8_t> out(src.size(), kUntouched), expectedOut(src.size(), kUntouched);
        plan.Decode(blocks.data(), expectedOut.data(), zkr::BlockLayout::Array());
        for (int row = 0; row < mosaic.Height(); row += 8) {
            std::vector<std::uint8_t> band(3000 * 8, 0);
            // A mosaic block row is 1000 pixels wide, 125 blocks of 8 x 8, so block row r holds
            // blocks 125r up to 125r + 125, cut at the block count. Its band is 8 rows of 3000
            // bytes.
            const std::int64_t first = std::int64_t{row / 8} * 125, end = std::min(first + 125, count);
            // When the block row lies past the last block, nothing is gathered, and the band of
            // zeros must match the mosaic rows.
            if (first < end) coder.Gather(src.data(), first, end, band.data(), 3000);
            // The 8 mosaic rows are compared as one run of 24000 bytes from the block row's first
            // scan line.
            ASSERT_TRUE(std::equal(band.begin(), band.end(), mosaic.ScanLine(row)))
                << "block row " << row / 8;
            // Scatter writes the band's pixels back to the picture. Together the block rows must
            // rebuild what plan.Decode gives.
            if (first < end) coder.Scatter(band.data(), 3000, first, end, out.data());
        }
        ASSERT_EQ(out, expectedOut);
    }
}

// Large pictures are decoded in bands on several threads; the bands must meet without a seam.
TEST(LevelCoding, LargePictureDecodedInBandsEqualsThePlainDecode) {
    const int width = 1403, height = 1017; // over 4 MB of pixels, bands not multiples of 8 rows
    const std::vector<ZKR_RECT> rects{
        {100, 50, 400, 300, 100}, {700, 400, 300, 500, 0}, {-50, 800, 3000, 40, 45}};
    const auto src = NumberedPicture(width, height);
    const zkr::LevelPlan plan(width, height, 90, static_cast<int>(rects.size()), rects.data());
    std::vector<std::uint8_t> blocks(static_cast<std::size_t>(plan.Size()), 0);
    plan.Encode(src.data(), blocks.data(), zkr::BlockLayout::Array());

    std::vector<std::uint8_t> plain(src.size(), 0);
    reference::Decode(width, height, plain.data(), blocks.data(), 90, rects);
    std::vector<std::uint8_t> banded(src.size(), 0);
    // plan.Decode splits this picture into bands for its threads. The plain decode of the same
    // blocks must give the same bytes.
    plan.Decode(blocks.data(), banded.data(), zkr::BlockLayout::Array());

    EXPECT_EQ(banded, plain);
}

TEST(LevelCoding, RefusesLevelsOutsideTheTableAndBlockArraysShorterThanTheirLevels) {
    std::vector<std::uint8_t> pixels(30, 0), blocks(4096, 0);
    const ZKR_RECT tooDense{0, 0, 1, 1, 101};
    const ZKR_RECT negative{0, 0, 1, 1, -1};
    // 101 and -1 lie outside the levels 0..100 as record densities, 101 as the background, and a
    // width of 0 leaves no pixel to code.
    EXPECT_THROW(ZKR::Encode(10, 1, pixels.data(), blocks.data(), 50, 1, &tooDense), Exception);
    EXPECT_THROW(ZKR::Encode(10, 1, pixels.data(), blocks.data(), 50, 1, &negative), Exception);
    EXPECT_THROW(ZKR::Encode(10, 1, pixels.data(), blocks.data(), 101, 0, nullptr), Exception);
    EXPECT_THROW(ZKR::Encode(0, 1, pixels.data(), blocks.data(), 50, 0, nullptr), Exception);
    try {
        // At background 100, 10 x 1 scales to itself: a 2 x 1 grid with both blocks needed, 384
        // bytes. A block array of 383 is one byte short.
        ZKR::Decode(10, 1, pixels.data(), blocks.data(), 383, 100, 0, nullptr);
        FAIL() << "a short block array was read";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "the block array holds 383 bytes but its levels need 384");
    }
}

} // namespace
