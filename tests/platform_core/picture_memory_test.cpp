// Small files that claim large pictures: each is refused, or opens, without costing more
// memory than its data really decodes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/core/exception.h"
#include "platform/core/jpeg_bands.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/gif_writer.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/memory_peak.h"
#include "tests/support/photo_like.h"
#include "tests/support/picture_refusal.h"
#include "tests/support/temp_folder.h"

namespace {

// Deterministic bytes with no structure.
std::vector<std::uint8_t> junk(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t state = 12345;
    for (std::uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
}

// A small JPEG's markers through its first scan header, its frame claiming width x height,
// then `entropyBytes` of entropy-coded data (junk unless given) and an end marker.
std::vector<std::uint8_t> jpegClaiming(const JpegOptions& options, std::uint16_t width, std::uint16_t height,
                                       const std::vector<std::uint8_t>& entropy) {
    std::vector<std::uint8_t> bytes = EncodeJpeg(MakePhotoLike(16, 16, 1), options);
    std::size_t i = 2;
    for (;;) {
        const std::uint8_t marker = bytes[i + 1];
        const std::size_t length = static_cast<std::size_t>(bytes[i + 2] << 8 | bytes[i + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            putBigEndian(bytes, i + 5, height, 2);
            putBigEndian(bytes, i + 7, width, 2);
        }
        i += 2 + length;
        if (marker == 0xDA) break;
    }
    bytes.resize(i);
    bytes.insert(bytes.end(), entropy.begin(), entropy.end());
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

void appendPngChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    const std::size_t start = png.size();
    png.resize(start + 8);
    putBigEndian(png, start, static_cast<std::uint32_t>(data.size()), 4);
    png.insert(png.end(), type, type + 4);
    png.erase(png.begin() + static_cast<std::ptrdiff_t>(start + 4),
              png.begin() + static_cast<std::ptrdiff_t>(start + 8));
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0, png.data() + start + 4, static_cast<uInt>(data.size() + 4));
    png.resize(png.size() + 4);
    putBigEndian(png, png.size() - 4, static_cast<std::uint32_t>(crc), 4);
}

// An 8-bit RGB PNG claiming width x height whose image data is a zlib header and then junk.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height, std::size_t junkBytes) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    std::vector<std::uint8_t> header(13, 0);
    putBigEndian(header, 0, width, 4);
    putBigEndian(header, 4, height, 4);
    header[8] = 8; // bit depth
    header[9] = 2; // RGB
    appendPngChunk(png, "IHDR", header);
    std::vector<std::uint8_t> data = {0x78, 0x01};
    const std::vector<std::uint8_t> rest = junk(junkBytes);
    data.insert(data.end(), rest.begin(), rest.end());
    appendPngChunk(png, "IDAT", data);
    appendPngChunk(png, "IEND", {});
    return png;
}

struct Bomb {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string fileName;
    std::string reason;
};

class SmallFilesClaimingLargePictures : public ::testing::TestWithParam<Bomb> {};

// Each is refused, and the refusal costs a few megabytes however large the claimed picture.
TEST_P(SmallFilesClaimingLargePictures, AreRefusedCheaply) {
    const Bomb& c = GetParam();
    std::string reason;
    const std::int64_t growth = PeakMemoryGrowth([&] { reason = RefusalOf(c.bytes, c.fileName); });
    EXPECT_EQ(reason, c.reason);
    if (growth < 0) GTEST_SKIP() << "the peak resident set cannot be reset here";
    EXPECT_LT(growth, 48 << 20);
}

std::vector<std::uint8_t> progressiveArithmeticBomb() {
    return jpegClaiming({.progressive = true, .arithmetic = true, .lumaH = 1, .lumaV = 1}, 26000, 27000,
                        junk(33000));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmallFilesClaimingLargePictures,
    ::testing::Values(
        Bomb{"SequentialJpegWithJunk", jpegClaiming({}, 26000, 27000, junk(33000)), "bomb.jpg",
             "Corrupt JPEG data: premature end of data segment"},
        Bomb{"PngWithJunk", pngClaiming(26000, 27000, 2100000), "bomb.png", "IDAT: invalid code lengths set"},
        // 4.2 GB of coefficients for 4:4:4 colour: refused before libjpeg allocates them.
        Bomb{"ProgressiveArithmeticJpegWithJunk", progressiveArithmeticBomb(), "bomb.jpg",
             "the JPEG's scans would need 4017 MB of working memory, more than the 256 MB allowed for " +
                 std::to_string(progressiveArithmeticBomb().size()) + " bytes of data"}),
    CaseName());

// The banded decoder (the ZKR block mosaic) has no picture limit of its own: the same working
// memory limit stops a progressive mosaic claiming 65496 x 8192 pixels over a little data.
TEST(BandedJpegDecoding, AProgressiveMosaicIsHeldToTheWorkingMemoryLimit) {
    const std::vector<std::uint8_t> bytes = jpegClaiming({.progressive = true}, 65496, 8192, junk(300));
    int rowsTaken = 0;
    std::string reason;
    const std::int64_t growth = PeakMemoryGrowth([&] {
        try {
            DecodeJpegInBands(
                bytes.data(), bytes.size(), u"mosaic", 8, [](const JpegFrame& frame) { return frame.height; },
                [&](int, int count, const std::uint8_t*) { rowsTaken += count; });
        } catch (const Exception& e) {
            reason = e.what();
        }
    });
    EXPECT_EQ(reason, "mosaic: the JPEG's scans would need 1536 MB of working memory, more than the 256 MB "
                      "allowed for " +
                          std::to_string(bytes.size()) + " bytes of data");
    EXPECT_EQ(rowsTaken, 0);
    if (growth >= 0) {
        EXPECT_LT(growth, 16 << 20);
    }
}

// A pixel the opened picture must hold.
struct Pixel {
    int x, y;
    std::uint8_t b, g, r;
};

struct Sparse {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string fileName;
    int width, height;
    std::vector<Pixel> pixels;
    std::int64_t maxGrowth; // bytes
};

TBitmap flat(int width, int height, std::uint8_t grey) {
    TBitmap picture;
    picture.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        std::fill_n(picture.ScanLine(y), picture.RowBytes(), grey);
    return picture;
}

std::vector<std::uint8_t> rle8EndingAtOnce(int width, int height) {
    BmpRecipe recipe;
    recipe.width = width, recipe.height = height;
    recipe.bitCount = 8;
    recipe.compression = kBmpRle8;
    recipe.palette = {{0, 0, 0}, {255, 255, 255}};
    recipe.rawPixelData = {3, 1, 0, 1}; // three white pixels on the bottom row, then the end
    return EncodeBmp(recipe);
}

// A large black screen with a small image on it.
std::vector<std::uint8_t> gifScreen(int width, int height) {
    GifRecipe recipe;
    recipe.screenWidth = width, recipe.screenHeight = height;
    recipe.globalMap = {{0, 0, 0}, {200, 100, 50}};
    GifFrameRecipe frame;
    frame.left = 10, frame.top = 20, frame.width = 4, frame.height = 3;
    frame.indices.assign(12, 1);
    recipe.frames = {frame};
    return EncodeGif(recipe);
}

class SmallFilesOfLargePictures : public ::testing::TestWithParam<Sparse> {};

// Valid files whose few bytes rightly describe a large picture open, at the cost of what they
// really paint: no size guess refuses them.
TEST_P(SmallFilesOfLargePictures, OpenAtTheCostOfWhatTheyPaint) {
    const Sparse& c = GetParam();
    TempFolder dir;
    WriteFileBytes(dir.at(c.fileName), c.bytes);
    TBitmap picture;
    const std::int64_t growth = PeakMemoryGrowth([&] { LoadPictureFile(dir.at(c.fileName), picture); });
    ASSERT_EQ(picture.Width(), c.width);
    ASSERT_EQ(picture.Height(), c.height);
    for (const Pixel& p : c.pixels) {
        const std::uint8_t* pixel = picture.ScanLine(p.y) + p.x * 3;
        EXPECT_NEAR(pixel[0], p.b, 1) << p.x << ", " << p.y;
        EXPECT_NEAR(pixel[1], p.g, 1) << p.x << ", " << p.y;
        EXPECT_NEAR(pixel[2], p.r, 1) << p.x << ", " << p.y;
    }
    if (growth < 0) GTEST_SKIP() << "the peak resident set cannot be reset here";
    EXPECT_LT(growth, c.maxGrowth);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmallFilesOfLargePictures,
    ::testing::Values(
        // 1.2 GB of black with three white pixels: the black is never written.
        Sparse{"RleBmpEndingAtOnce",
               rle8EndingAtOnce(20000, 20000),
               "sparse.bmp",
               20000,
               20000,
               {{0, 0, 0, 0, 0}, {2, 19999, 255, 255, 255}, {3, 19999, 0, 0, 0}, {19999, 10000, 0, 0, 0}},
               16 << 20},
        Sparse{"GifScreenLargerThanItsImage",
               gifScreen(20000, 20000),
               "sparse.gif",
               20000,
               20000,
               {{0, 0, 0, 0, 0}, {10, 20, 50, 100, 200}, {13, 22, 50, 100, 200}, {14, 22, 0, 0, 0}},
               16 << 20},
        // A few hundred bytes, 36 MB of pixels that are all written.
        Sparse{"FlatArithmeticJpeg",
               EncodeJpeg(flat(4000, 3000, 128), {.arithmetic = true}),
               "flat.jpg",
               4000,
               3000,
               {{0, 0, 128, 128, 128}, {3999, 2999, 128, 128, 128}},
               (36 + 16) << 20}),
    CaseName());

TEST(SmallFilesOfLargePictures, TheFlatArithmeticJpegIsSmallerThanAnyDataGuessAllowed) {
    // 65536 bitmap bytes a data byte was the guess that once refused it.
    EXPECT_LT(EncodeJpeg(flat(4000, 3000, 128), {.arithmetic = true}).size(), 4000u * 3000 * 3 / 65536);
}

} // namespace
