#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/bitmap.h"
#include "platform/core/exception.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_refusal.h"
#include "tests/support/temp_folder.h"

namespace {

using Palette = std::vector<std::array<std::uint8_t, 3>>;

Palette makePalette(int entries) {
    Palette palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back({static_cast<std::uint8_t>(i * 37 + 5), static_cast<std::uint8_t>(255 - i * 11),
                           static_cast<std::uint8_t>(i * 7 + 100)});
    return palette;
}

std::uint8_t scaled(std::uint32_t pixel, std::uint32_t mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const std::uint32_t max = mask >> shift;
    return static_cast<std::uint8_t>((static_cast<std::uint64_t>((pixel & mask) >> shift) * 255 + max / 2) /
                                     max);
}

// What every decoded pixel must be, from the recipe's values alone.
TBitmap expectedPicture(const BmpRecipe& recipe, std::array<std::uint32_t, 3> masks) {
    TBitmap picture;
    picture.SetSize(recipe.width, recipe.height);
    for (int y = 0; y < recipe.height; ++y)
        for (int x = 0; x < recipe.width; ++x) {
            const std::uint32_t v = recipe.pixels[static_cast<std::size_t>(y) * recipe.width + x];
            std::uint8_t* out = picture.ScanLine(y) + x * 3;
            if (recipe.bitCount <= 8) {
                const auto& e = recipe.palette.at(v);
                out[0] = e[0], out[1] = e[1], out[2] = e[2];
            } else if (recipe.bitCount == 24) {
                out[0] = static_cast<std::uint8_t>(v), out[1] = static_cast<std::uint8_t>(v >> 8);
                out[2] = static_cast<std::uint8_t>(v >> 16);
            } else {
                out[0] = scaled(v, masks[2]), out[1] = scaled(v, masks[1]), out[2] = scaled(v, masks[0]);
            }
        }
    return picture;
}

struct BmpCase {
    const char* name;
    BmpHeader header;
    int bitCount;
    std::uint32_t compression;
    bool topDown;
    std::array<std::uint32_t, 3> masks; // for BITFIELDS
    int paletteEntries;                 // written (biClrUsed 0 when it equals 2^bitCount)
};

class BmpDecoding : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpDecoding, GivesEveryPixelExactly) {
    const BmpCase& c = GetParam();
    BmpRecipe recipe;
    recipe.width = 13; // odd: every depth needs row padding
    recipe.height = 7;
    recipe.header = c.header;
    recipe.bitCount = c.bitCount;
    recipe.compression = c.compression;
    recipe.topDown = c.topDown;
    recipe.masks = c.masks;
    if (c.bitCount <= 8) {
        recipe.palette = makePalette(c.paletteEntries);
        if (c.paletteEntries != (1 << c.bitCount))
            recipe.colorsUsed = static_cast<std::uint32_t>(c.paletteEntries);
    }
    for (int y = 0; y < recipe.height; ++y)
        for (int x = 0; x < recipe.width; ++x) {
            const std::uint32_t seed = static_cast<std::uint32_t>(x * 2654435761u ^ (y + 1) * 40503u);
            if (c.bitCount <= 8) // runs of three for the RLE encoder, all entries used
                recipe.pixels.push_back(static_cast<std::uint32_t>((x / 3 + y * 5) % c.paletteEntries));
            else if (c.bitCount == 16)
                recipe.pixels.push_back(seed & 0xFFFF);
            else if (c.bitCount == 24)
                recipe.pixels.push_back(seed & 0xFFFFFF);
            else
                recipe.pixels.push_back(seed);
        }
    std::array<std::uint32_t, 3> masks = c.masks;
    if (c.compression != kBmpBitfields && c.bitCount == 16) masks = {0x7C00, 0x03E0, 0x001F};
    if (c.compression != kBmpBitfields && c.bitCount == 32) masks = {0xFF0000, 0xFF00, 0xFF};

    TempFolder dir;
    const std::string path = dir.at("case.bmp");
    WriteFileBytes(path, EncodeBmp(recipe));
    TBitmap decoded;
    decoded.LoadFromFile(UnicodeString::FromUtf8(path));
    EXPECT_TRUE(SamePixels(decoded, expectedPicture(recipe, masks)));
}

constexpr std::array<std::uint32_t, 3> kNoMasks{};
constexpr std::array<std::uint32_t, 3> k565{0xF800, 0x07E0, 0x001F};
constexpr std::array<std::uint32_t, 3> k444{0x0F00, 0x00F0, 0x000F};
constexpr std::array<std::uint32_t, 3> kRgbx{0xFF000000, 0x00FF0000, 0x0000FF00};
constexpr std::array<std::uint32_t, 3> k10bit{0x3FF00000, 0x000FFC00, 0x000003FF};

INSTANTIATE_TEST_SUITE_P(
    EveryHeaderDepthAndCompression, BmpDecoding,
    ::testing::Values(BmpCase{"Core1", BmpHeader::Core12, 1, kBmpRgb, false, kNoMasks, 2},
                      BmpCase{"Core4", BmpHeader::Core12, 4, kBmpRgb, false, kNoMasks, 16},
                      BmpCase{"Core8", BmpHeader::Core12, 8, kBmpRgb, false, kNoMasks, 256},
                      BmpCase{"Core24", BmpHeader::Core12, 24, kBmpRgb, false, kNoMasks, 0},
                      BmpCase{"Info1", BmpHeader::Info40, 1, kBmpRgb, false, kNoMasks, 2},
                      BmpCase{"Info4ShortPalette", BmpHeader::Info40, 4, kBmpRgb, false, kNoMasks, 9},
                      BmpCase{"Info8", BmpHeader::Info40, 8, kBmpRgb, false, kNoMasks, 256},
                      BmpCase{"Info8ShortPalette", BmpHeader::Info40, 8, kBmpRgb, false, kNoMasks, 40},
                      BmpCase{"Info16Default555", BmpHeader::Info40, 16, kBmpRgb, false, kNoMasks, 0},
                      BmpCase{"Info24", BmpHeader::Info40, 24, kBmpRgb, false, kNoMasks, 0},
                      BmpCase{"Info24TopDown", BmpHeader::Info40, 24, kBmpRgb, true, kNoMasks, 0},
                      BmpCase{"Info32Default888", BmpHeader::Info40, 32, kBmpRgb, false, kNoMasks, 0},
                      BmpCase{"Info16Bitfields565", BmpHeader::Info40, 16, kBmpBitfields, false, k565, 0},
                      BmpCase{"Info32BitfieldsRgbx", BmpHeader::Info40, 32, kBmpBitfields, false, kRgbx, 0},
                      BmpCase{"Info8Rle8", BmpHeader::Info40, 8, kBmpRle8, false, kNoMasks, 256},
                      BmpCase{"Info8Rle8TopDown", BmpHeader::Info40, 8, kBmpRle8, true, kNoMasks, 200},
                      BmpCase{"Info4Rle4", BmpHeader::Info40, 4, kBmpRle4, false, kNoMasks, 16},
                      BmpCase{"V2Bitfields444", BmpHeader::V2, 16, kBmpBitfields, false, k444, 0},
                      BmpCase{"V3Bitfields32TopDown", BmpHeader::V3, 32, kBmpBitfields, true, kRgbx, 0},
                      BmpCase{"V4Bitfields10Bit", BmpHeader::V4, 32, kBmpBitfields, false, k10bit, 0},
                      BmpCase{"V4Eight", BmpHeader::V4, 8, kBmpRgb, true, kNoMasks, 256},
                      BmpCase{"V5TwentyFour", BmpHeader::V5, 24, kBmpRgb, false, kNoMasks, 0},
                      BmpCase{"V5Bitfields565", BmpHeader::V5, 16, kBmpBitfields, true, k565, 0},
                      BmpCase{"V5Rle4", BmpHeader::V5, 4, kBmpRle4, false, kNoMasks, 11}),
    CaseName());

// Hand-made RLE streams over a 6 x 3 picture with palette 0..3; rows are listed top first,
// '.' marks a pixel no run wrote (black), digits are palette indices.
struct RleCase {
    const char* name;
    std::uint32_t compression;
    std::vector<std::uint8_t> stream;
    std::vector<std::string> rows;
};

class RleEscapes : public ::testing::TestWithParam<RleCase> {};

TEST_P(RleEscapes, PaintWhatTheStreamSaysAndLeaveTheRestBlack) {
    const RleCase& c = GetParam();
    BmpRecipe recipe;
    recipe.width = 6;
    recipe.height = 3;
    recipe.bitCount = c.compression == kBmpRle4 ? 4 : 8;
    recipe.compression = c.compression;
    recipe.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};
    recipe.colorsUsed = 4;
    recipe.rawPixelData = c.stream;
    TBitmap expected;
    expected.SetSize(6, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) {
            const char ch = c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (ch == '.') continue;
            const auto& e = recipe.palette[static_cast<std::size_t>(ch - '0')];
            std::uint8_t* out = expected.ScanLine(y) + x * 3;
            out[0] = e[0], out[1] = e[1], out[2] = e[2];
        }
    TempFolder dir;
    WriteFileBytes(dir.at("rle.bmp"), EncodeBmp(recipe));
    TBitmap decoded;
    decoded.LoadFromFile(UnicodeString::FromUtf8(dir.at("rle.bmp")));
    EXPECT_TRUE(SamePixels(decoded, expected));
}

// The file stores the bottom row first.
INSTANTIATE_TEST_SUITE_P(
    HandMadeStreams, RleEscapes,
    ::testing::Values(
        RleCase{"EndOfLineLeavesTheRowEnd",
                kBmpRle8,
                {2, 1, 0, 0, 6, 2, 0, 0, 3, 3, 0, 1},
                {"333...", "222222", "11...."}},
        RleCase{"DeltaSkipsPixels", kBmpRle8, {1, 1, 0, 2, 2, 1, 2, 2, 0, 1}, {"......", "...22.", "1....."}},
        RleCase{"EarlyEndOfBitmap", kBmpRle8, {6, 3, 0, 1}, {"......", "......", "333333"}},
        RleCase{"AbsoluteRunWithPadding",
                kBmpRle8,
                {0, 3, 1, 2, 3, 0, 0, 0, 0, 1},
                {"......", "......", "123..."}},
        RleCase{"RunsPastTheRightEdgeAreCut", kBmpRle8, {9, 2, 0, 0, 0, 1}, {"......", "......", "222222"}},
        RleCase{"Rle4AlternatesNibbles", kBmpRle4, {5, 0x12, 0, 0, 0, 1}, {"......", "......", "12121."}},
        RleCase{"Rle4AbsoluteRun",
                kBmpRle4,
                {0, 3, 0x32, 0x10, 0, 0, 0, 0, 0, 1},
                {"......", "......", "321..."}}),
    CaseName());

TEST(BmpDecoding, TheLastRowMayLackItsPadding) {
    BmpRecipe recipe;
    recipe.width = 1;
    recipe.height = 2;
    recipe.pixels = {0x010203, 0x040506};
    std::vector<std::uint8_t> file = EncodeBmp(recipe);
    file.pop_back(); // the final row's padding byte
    TempFolder dir;
    WriteFileBytes(dir.at("short.bmp"), file);
    TBitmap decoded;
    decoded.LoadFromFile(UnicodeString::FromUtf8(dir.at("short.bmp")));
    EXPECT_TRUE(SamePixels(decoded, BitmapFromBgr(1, 2, {3, 2, 1, 6, 5, 4})));
}

// Bad files: each refusal names the file and says why.
struct BadBmp {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

std::vector<std::uint8_t> withField(std::vector<std::uint8_t> bytes, std::size_t offset, std::uint32_t value,
                                    int size = 4) {
    for (int i = 0; i < size; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

std::vector<std::uint8_t> small24() {
    BmpRecipe recipe;
    recipe.width = 4;
    recipe.height = 4;
    recipe.pixels.assign(16, 0x808080);
    return EncodeBmp(recipe);
}

std::vector<std::uint8_t> rle8(std::vector<std::uint8_t> stream, int width = 4, int height = 2) {
    BmpRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.bitCount = 8;
    recipe.compression = kBmpRle8;
    recipe.palette = {{0, 0, 0}, {255, 255, 255}};
    recipe.rawPixelData = std::move(stream);
    return EncodeBmp(recipe);
}

std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

class BadBmpFiles : public ::testing::TestWithParam<BadBmp> {};

TEST_P(BadBmpFiles, AreRefusedWithTheReason) {
    EXPECT_EQ(RefusalOf(GetParam().bytes, "bad.bmp"), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    OneOfEachKind, BadBmpFiles,
    ::testing::Values(
        BadBmp{"NotBmp", {0x89, 'P', 'N', 'G', 0, 0, 0, 0}, "not a BMP file (it does not start with \"BM\")"},
        BadBmp{"OnlyTheMagic", {'B', 'M', 0, 0}, "the file is too short for a BMP header"},
        BadBmp{"HeaderCut", truncated(small24(), 30), "the file is too short for its 40-byte BMP header"},
        BadBmp{"UnknownHeader", withField(small24(), 14, 64),
               "unsupported BMP header size 64 (known: 12, 40, 52, 56, 108, 124)"},
        BadBmp{"EmbeddedJpeg", withField(small24(), 30, kBmpJpeg),
               "BMP files holding a JPEG picture are not supported"},
        BadBmp{"EmbeddedPng", withField(small24(), 30, kBmpPng),
               "BMP files holding a PNG picture are not supported"},
        BadBmp{"Rle8At24Bits", withField(small24(), 30, kBmpRle8),
               "unsupported BMP pixel format: 24 bits a pixel, RLE8"},
        BadBmp{"OddBitCount", withField(small24(), 28, 7, 2),
               "unsupported BMP pixel format: 7 bits a pixel, uncompressed"},
        BadBmp{"UnknownCompression", withField(small24(), 30, 11), "unsupported BMP compression 11"},
        BadBmp{"ZeroWidth", withField(small24(), 18, 0), "the picture has no pixels (0 x 4)"},
        BadBmp{"TooLarge", withField(withField(small24(), 18, 50000), 22, 50000),
               "a picture of 50000 x 50000 pixels is too large (its 24-bit pixels would exceed 2 GiB)"},
        BadBmp{"HeaderClaimsMoreThanTheFile", withField(small24(), 22, 30000),
               "the BMP header claims 360000 bytes of pixel data but the file holds only 48"},
        BadBmp{"Truncated", truncated(small24(), 80),
               "the BMP header claims 48 bytes of pixel data but the file holds only 26"},
        BadBmp{"OffsetInsideHeader", withField(small24(), 10, 20),
               "the BMP pixel data offset 20 lies inside the headers"},
        BadBmp{"OffsetPastTheEnd", withField(small24(), 10, 5000),
               "the BMP pixel data would start at byte 5000, past the end of the file (102 bytes)"},
        BadBmp{"RleRunsPastTheLastRow", rle8({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1}),
               "RLE8 data runs past the last row"},
        BadBmp{"RleDeltaPastTheLastRow", rle8({0, 2, 0, 5, 1, 1, 0, 1}), "RLE8 data runs past the last row"},
        BadBmp{"RleEndsEarly", rle8({4, 1, 0, 0, 2}),
               "RLE8 data ends before the last row (no end-of-bitmap mark)"},
        BadBmp{"RleAbsoluteRunCut", rle8({0, 4, 1, 1}), "RLE8 data ends inside an absolute run"}),
    CaseName());

} // namespace
