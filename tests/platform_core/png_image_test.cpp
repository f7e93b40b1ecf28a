/*
 * Encodes a PNG for each colour type, bit depth, interlacing and transparency the format allows,
 * loads it through TPngImage, hands its pixels to a TBitmap and compares them with the picture the
 * recipe should give. A second table starts from one good 8-bit RGB file, cuts it short, flips a
 * byte or rewrites the header size, and expects the exact refusal message for each.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "platform/core/exception.h"
#include "platform/core/png_image.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_refusal.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// One decoding case: a PNG colour type, a bit depth valid for it, Adam7 interlacing or none, and
// whether a tRNS chunk is added.
struct PngCase {
    std::string name;
    int colourType;
    int bitDepth;
    bool interlaced;
    bool withTrns;
};

// Samples that use the whole range of the depth; odd sizes so that Adam7's passes and the
// packing of small depths meet partial bytes and rows.
PngRecipe makeRecipe(const PngCase& c) {
    PngRecipe recipe;
    recipe.width = 19;
    recipe.height = 11;
    recipe.colourType = c.colourType;
    recipe.bitDepth = c.bitDepth;
    recipe.interlaced = c.interlaced;
    // The largest sample the depth holds, e.g. 15 for depth 4 and 65535 for depth 16.
    const unsigned max = (1u << c.bitDepth) - 1;
    const int channels = PngChannels(c.colourType);
    if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
        // One palette entry for every index the depth can store, e.g. 4 for depth 2; the byte
        // casts wrap the colour values into 0..255.
        for (unsigned i = 0; i <= max; ++i)
            recipe.palette.push_back({static_cast<std::uint8_t>(i * 53 + 7),
                                      static_cast<std::uint8_t>(200 - i * 3),
                                      static_cast<std::uint8_t>(i * 11)});
        if (c.withTrns) recipe.paletteAlpha = {0, 128}; // the first two entries (half) transparent
    } else if (c.withTrns) {
        // Grey and RGB tRNS name a single transparent colour; its first sample is max / 3, e.g. 85
        // at depth 8.
        recipe.transparentColour = std::array<std::uint16_t, 3>{static_cast<std::uint16_t>(max / 3), 0, 0};
    }
    for (int y = 0; y < recipe.height; ++y)
        for (int x = 0; x < recipe.width; ++x)
            for (int ch = 0; ch < channels; ++ch) {
                const std::uint32_t h =
                    static_cast<std::uint32_t>((x + 1) * 2654435761u ^ (y + 7) * 40503u ^ (ch + 3) * 97u);
                // Dropping the low seven bits and taking the remainder by max + 1 keeps every
                // sample in 0..max.
                recipe.samples.push_back(static_cast<std::uint16_t>((h >> 7) % (max + 1)));
            }
    return recipe;
}

// The depths listed are those the PNG standard allows for each type; with both interlace settings
// and the tRNS variants this gives 52 cases.
std::vector<PngCase> everyKind() {
    const struct {
        const char* name;
        int type;
        std::vector<int> depths;
    } kinds[] = {{"Grey", PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},
                 {"Rgb", PNG_COLOR_TYPE_RGB, {8, 16}},
                 {"Palette", PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
                 {"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
                 {"RgbAlpha", PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}}};
    std::vector<PngCase> cases;
    for (const auto& kind : kinds)
        for (int depth : kind.depths)
            for (bool interlaced : {false, true}) {
                const std::string name =
                    std::string(kind.name) + std::to_string(depth) + (interlaced ? "Adam7" : "");
                cases.push_back({name, kind.type, depth, interlaced, false});
                // tRNS is defined only for types without an alpha channel, so the alpha types get
                // no Trns variant.
                const bool trnsAllowed = kind.type == PNG_COLOR_TYPE_GRAY ||
                                         kind.type == PNG_COLOR_TYPE_RGB ||
                                         kind.type == PNG_COLOR_TYPE_PALETTE;
                if (trnsAllowed) cases.push_back({name + "Trns", kind.type, depth, interlaced, true});
            }
    return cases;
}

class PngDecoding : public ::testing::TestWithParam<PngCase> {};

// 16-bit samples keep their high byte, small grey depths are scaled to 0..255, palettes give
// their colours, and alpha and tRNS change nothing: the stored colour is the pixel.
TEST_P(PngDecoding, GivesEveryPixelExactly) {
    const PngRecipe recipe = makeRecipe(GetParam());
    TempFolder dir;
    WriteFileBytes(dir.at("case.png"), EncodePng(recipe));
    TPngImage png;
    png.LoadFromFile(UnicodeString::FromUtf8(dir.at("case.png")));
    TBitmap decoded;
    png.AssignTo(decoded);
    EXPECT_TRUE(SamePixels(decoded, ExpectedPngPicture(recipe)));
    EXPECT_EQ(png.Width(), 0); // the pixels were handed over, not copied
}

INSTANTIATE_TEST_SUITE_P(EveryColourTypeAndDepth, PngDecoding, ::testing::ValuesIn(everyKind()), CaseName());

struct BadPng {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

// Each call re-encodes the same 19 x 11 8-bit RGB picture, so every bad case starts from identical
// bytes.
std::vector<std::uint8_t> goodPng() {
    PngCase c{"", PNG_COLOR_TYPE_RGB, 8, false, false};
    return EncodePng(makeRecipe(c));
}

// Standard CRC-32 as PNG uses it: reflected polynomial 0xEDB88320, with the register started at
// all ones and inverted at the end.
std::uint32_t crcOf(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A good file whose header claims another size (with the chunk's checksum mended).
std::vector<std::uint8_t> claimingSize(std::uint32_t width, std::uint32_t height) {
    // IHDR must be the first chunk: the signature fills bytes 0..7, its length 8..11 and its type
    // 12..15, then width 16..19 and height 20..23.
    std::vector<std::uint8_t> bytes = goodPng();
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The CRC covers the 4-byte type and the 13 data bytes, 17 bytes from offset 12, and is stored
    // right after them at 12 + 17 = 29.
    const std::uint32_t crc = crcOf(bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return bytes;
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> flipped(std::vector<std::uint8_t> bytes, std::size_t at) {
    bytes[at] ^= 0x55;
    return bytes;
}

class BadPngFiles : public ::testing::TestWithParam<BadPng> {};

TEST_P(BadPngFiles, AreRefusedWithTheReason) {
    EXPECT_EQ(RefusalOf(GetParam().bytes, "bad.png"), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    OneOfEachKind, BadPngFiles,
    ::testing::Values(
        BadPng{"NotPng", {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9}, "Not a PNG file"},
        BadPng{"CutInTheHeader", cut(goodPng(), 20), "unexpected end of file"},
        BadPng{"CutInThePixels", cut(goodPng(), goodPng().size() - 40), "unexpected end of file"},
        BadPng{"DamagedHeader", flipped(goodPng(), 18), "IHDR: CRC error"},
        BadPng{"DamagedPixels", flipped(goodPng(), 60), "IDAT: invalid code -- missing end-of-block"},
        BadPng{"DamagedPixelChecksum", flipped(goodPng(), goodPng().size() - 13), "IDAT: CRC error"},
        BadPng{"TooLarge", claimingSize(50000, 50000),
               "a picture of 50000 x 50000 pixels is too large (its 24-bit pixels would exceed 2 GiB)"},
        BadPng{"HeaderClaimsMoreThanTheData", claimingSize(20000, 20000),
               "the file (" + std::to_string(goodPng().size()) +
                   " bytes) is too short for a 20000 x 20000 PNG picture"}),
    CaseName());

} // namespace
