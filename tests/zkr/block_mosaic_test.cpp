/*
 * Checks the zkr block mosaic, and JpegComponentCount on short byte inputs. BlocksToMosaic lays a
 * byte array into a 1000-pixel-wide bitmap, and MosaicToBlocks reads one back. The tests pin the
 * layout: a block is 8 rows of 24 bytes (8 pixels), 3000 / 24 = 125 blocks make an 8-row block row
 * of 24000 bytes, and bytes from the size on are black.
 */
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zkr/block_mosaic.h"
#include "zkr/mosaic_jpeg.h"

namespace {

std::vector<std::uint8_t> RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random() % 255 + 1); // never 0: black shows
    return bytes;
}

TEST(BlockMosaic, HeightIsWholeBlockRowsOfTwentyFourThousandBytes) {
    const struct {
        std::int64_t size;
        int rows;
    } cases[] = {{768, 8}, {24000, 8}, {24001, 16}, {32448, 16}, {0, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        const auto blocks = RandomBytes(static_cast<std::size_t>(c.size), 1);
        TBitmap mosaic;
        zkr::BlocksToMosaic(c.size, blocks.data(), mosaic);
        EXPECT_EQ(mosaic.Width(), 1000);
        EXPECT_EQ(mosaic.Height(), c.rows);
        EXPECT_EQ(zkr::MosaicHeight(c.size), c.rows);
    }
}

TEST(BlockMosaic, Block130OfA169BlockArrayFillsColumns40To47OfRows8To15) {
    const auto blocks = RandomBytes(32448, 2);
    TBitmap mosaic;
    zkr::BlocksToMosaic(32448, blocks.data(), mosaic);
    // Block 130 lies in block row 1 (130 / 125) at block column 5, which starts at pixel 5 * 8 =
    // 40, on mosaic rows 8 to 15.
    for (int r = 0; r < 8; ++r)
        for (int s = 0; s < 24; ++s) // 8 pixels of 3 bytes
            EXPECT_EQ(mosaic.ScanLine(8 + r)[40 * 3 + s], blocks[130 * 192 + r * 24 + s]) << r << ", " << s;
}

TEST(BlockMosaic, ByteTOfRowICarriesItsBlockArrayByteAndBlackFromSizeOn) {
    for (const std::int64_t size : {768, 50000}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const auto blocks = RandomBytes(static_cast<std::size_t>(size), 3);
        TBitmap mosaic;
        zkr::BlocksToMosaic(size, blocks.data(), mosaic);
        for (int i = 0; i < mosaic.Height(); ++i)
            for (int t = 0; t < 3000; ++t) {
                // Inverts the layout. Block row i / 8 starts at (i / 8) * 24000, block t / 24 of
                // that row adds 192 bytes each, then row i % 8 and byte t % 24 within the block.
                // For i = 9, t = 50: 24000 + 384 + 24 + 2 = 24410.
                const std::int64_t n = (i / 8) * 24000 + (t / 24) * 192 + (i % 8) * 24 + t % 24;
                ASSERT_EQ(mosaic.ScanLine(i)[t], n < size ? blocks[static_cast<std::size_t>(n)] : 0)
                    << i << ", " << t;
            }
    }
}

TEST(BlockMosaic, ReadingBackGivesTheBlocksThenBlackToTheEndOfTheBlockRow) {
    const auto blocks = RandomBytes(24192, 4);
    TBitmap mosaic;
    zkr::BlocksToMosaic(24192, blocks.data(), mosaic);

    std::vector<std::uint8_t> back;
    zkr::MosaicToBlocks(mosaic, back);

    // 24192 bytes fill one block row and one block of the next. Reading back returns whole block
    // rows, 2 * 24000 = 48000 bytes.
    ASSERT_EQ(back.size(), 48000u);
    EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), back.begin()));
    EXPECT_TRUE(std::all_of(back.begin() + 24192, back.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(BlockMosaic, APartialLastBlockRowIsReadAsAWholeOneWithItsMissingRowsZero) {
    TBitmap mosaic;
    mosaic.SetSize(16, 12); // two blocks a block row, the second block row half there
    for (int i = 0; i < 12; ++i)
        for (int t = 0; t < 48; ++t)
            mosaic.ScanLine(i)[t] = 7;

    std::vector<std::uint8_t> back;
    zkr::MosaicToBlocks(mosaic, back);

    // A 16-pixel row is 48 bytes, two blocks. The 12 rows round up to two block rows, giving 4
    // blocks of 192 bytes.
    ASSERT_EQ(back.size(), 2u * 16 * 24);
    EXPECT_EQ(back[2 * 192 + 3 * 24], 7); // block 2, row 3: mosaic row 11
    EXPECT_EQ(back[2 * 192 + 4 * 24], 0); // block 2, row 4: mosaic row 12 does not exist
    EXPECT_EQ(back[3 * 192 + 7 * 24 + 23], 0);
}

TEST(MosaicJpeg, ComponentCountComesFromTheFirstFrameHeader) {
    const std::vector<std::uint8_t> colour{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                                           0xC0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x03, 0xE8, 0x03};
    const std::vector<std::uint8_t> grey{0xFF, 0xD8, 0x00, 0xFF, 0xFF, 0xC2, 0x00,
                                         0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01};
    const std::vector<std::uint8_t> scanFirst{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 0x01};
    const std::vector<std::uint8_t> cut{0xFF, 0xD8, 0xFF, 0xC0, 0x00};
    const std::vector<std::uint8_t> notJpeg{'B', 'M', 0, 0};
    EXPECT_EQ(zkr::JpegComponentCount(colour.data(), colour.size()), 3);
    EXPECT_EQ(zkr::JpegComponentCount(grey.data(), grey.size()), 1);
    EXPECT_EQ(zkr::JpegComponentCount(scanFirst.data(), scanFirst.size()), 0);
    EXPECT_EQ(zkr::JpegComponentCount(cut.data(), cut.size()), 0);
    EXPECT_EQ(zkr::JpegComponentCount(notJpeg.data(), notJpeg.size()), 0);
}

} // namespace
