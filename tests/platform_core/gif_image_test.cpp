/*
 * Checks the GIF decoder by encoding pictures from recipes with a test writer and decoding them
 * through TGIFImage. Each result is compared pixel for pixel with a picture painted directly from
 * the same recipe. Small builders make colour maps, frames and screens. Wrappers set interlacing,
 * a local map or a transparent index on a copy of a frame, so each case reads as one nested
 * expression. A second table starts from a valid 40 x 30 file and cuts or patches its bytes; each
 * bad file must be refused with a set reason.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/exception.h"
#include "platform/core/gif_image.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/case_name.h"
#include "tests/support/gif_writer.h"
#include "tests/support/picture_refusal.h"
#include "tests/support/temp_folder.h"

namespace {

// Gives each index its own colour, deterministically. The byte casts wrap, so any count works. For
// i = 1 and salt 0 the colour is {29, 64, 237}. Another salt gives local maps colours unlike the
// global ones.
std::vector<GifColour> colours(int count, int salt) {
    std::vector<GifColour> map;
    for (int i = 0; i < count; ++i)
        map.push_back({static_cast<std::uint8_t>(i * 29 + salt), static_cast<std::uint8_t>(i * 61 + 3),
                       static_cast<std::uint8_t>(250 - i * 13 - salt)});
    return map;
}

GifFrameRecipe frame(int left, int top, int width, int height, int mapSize) {
    GifFrameRecipe f;
    f.left = left, f.top = top, f.width = width, f.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            f.indices.push_back(static_cast<std::uint8_t>((x * 3 + y * 7) % mapSize));
    return f;
}

// The picture our decoder must give: the screen in the background colour of the global map
// (black without one), the first frame painted over it where it lies on the screen, its
// transparent pixels left as background.
TBitmap expectedPicture(const GifRecipe& recipe) {
    TBitmap picture;
    picture.SetSize(recipe.screenWidth, recipe.screenHeight);
    GifColour background{0, 0, 0};
    // An index at or past the map's end leaves the background black. This includes any index when
    // the map is empty.
    if (recipe.backgroundIndex < static_cast<int>(recipe.globalMap.size()))
        background = recipe.globalMap[static_cast<std::size_t>(recipe.backgroundIndex)];
    for (int y = 0; y < recipe.screenHeight; ++y)
        for (int x = 0; x < recipe.screenWidth; ++x) {
            std::uint8_t* p = picture.ScanLine(y) + x * 3;
            // The bitmap stores each pixel's three bytes in the reverse order of the colour's.
            p[0] = background[2], p[1] = background[1], p[2] = background[0];
        }
    // Only the first frame is drawn, so later frames never show, as the several-frames case
    // checks.
    const GifFrameRecipe& f = recipe.frames.front();
    const auto& map = f.localMap.empty() ? recipe.globalMap : f.localMap;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const int sx = f.left + x, sy = f.top + y;
            const int index = f.indices[static_cast<std::size_t>(y) * f.width + x];
            // Pixels past the right or bottom edge of the screen are skipped rather than drawn.
            if (sx >= recipe.screenWidth || sy >= recipe.screenHeight || index == f.transparentIndex)
                continue;
            const GifColour& c = map[static_cast<std::size_t>(index)];
            std::uint8_t* p = picture.ScanLine(sy) + sx * 3;
            p[0] = c[2], p[1] = c[1], p[2] = c[0];
        }
    return picture;
}

struct GifCase {
    std::string name;
    GifRecipe recipe;
};

GifRecipe screen(int width, int height, std::vector<GifColour> globalMap, int background,
                 std::vector<GifFrameRecipe> frames) {
    GifRecipe recipe;
    recipe.screenWidth = width, recipe.screenHeight = height;
    recipe.globalMap = std::move(globalMap);
    recipe.backgroundIndex = background;
    recipe.frames = std::move(frames);
    return recipe;
}

// Each wrapper takes a frame by value and returns the changed copy, so they nest inside a case's
// expression.
GifFrameRecipe interlaced(GifFrameRecipe f) {
    f.interlaced = true;
    return f;
}
GifFrameRecipe withLocalMap(GifFrameRecipe f, int size) {
    f.localMap = colours(size, 90);
    return f;
}
GifFrameRecipe transparent(GifFrameRecipe f, int index) {
    f.transparentIndex = index;
    return f;
}

// In ImagePastTheScreenIsClipped the 9 x 7 frame at (6, 5) covers columns 6 to 14 and rows 5 to 11
// of a 10 x 8 screen, so only a 4 x 3 corner is visible. LocalMapOverridesTheGlobal uses indices
// up to 63, which only its 64-colour local map covers.
std::vector<GifCase> cases() {
    return {
        {"GlobalMapCoversTheScreen", screen(17, 9, colours(16, 0), 0, {frame(0, 0, 17, 9, 16)})},
        {"LocalMapOverridesTheGlobal",
         screen(17, 9, colours(4, 0), 1, {withLocalMap(frame(0, 0, 17, 9, 64), 64)})},
        {"InterlacedRowsLandInPlace", screen(11, 19, colours(8, 0), 0, {interlaced(frame(0, 0, 11, 19, 8))})},
        {"TransparentPixelsShowTheBackground",
         screen(12, 6, colours(8, 0), 5, {transparent(frame(0, 0, 12, 6, 8), 2)})},
        {"SmallImageAtAnOffset", screen(20, 15, colours(8, 0), 3, {frame(5, 4, 7, 6, 8)})},
        {"NoGlobalMapMeansBlackAround", screen(20, 15, {}, 3, {withLocalMap(frame(2, 3, 7, 6, 8), 8)})},
        {"FirstOfSeveralFrames",
         screen(10, 10, colours(8, 0), 0, {frame(1, 1, 5, 5, 8), frame(0, 0, 10, 10, 8)})},
        {"ImagePastTheScreenIsClipped", screen(10, 8, colours(8, 0), 2, {frame(6, 5, 9, 7, 8)})},
        {"BackgroundIndexOutsideTheMapIsBlack", screen(9, 9, colours(4, 0), 200, {frame(3, 3, 2, 2, 4)})},
    };
}

class GifDecoding : public ::testing::TestWithParam<GifCase> {};

TEST_P(GifDecoding, DrawsTheFirstImageOnTheScreen) {
    const GifRecipe& recipe = GetParam().recipe;
    TempFolder dir;
    // Each case goes through a real file, so it is the decoder's file loading that is exercised.
    WriteFileBytes(dir.at("case.gif"), EncodeGif(recipe));
    TGIFImage gif;
    gif.LoadFromFile(UnicodeString::FromUtf8(dir.at("case.gif")));
    TBitmap decoded;
    gif.AssignTo(decoded);
    EXPECT_TRUE(SamePixels(decoded, expectedPicture(recipe)));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GifDecoding, ::testing::ValuesIn(cases()), CaseName());

struct BadGif {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

std::vector<std::uint8_t> goodGif() {
    return EncodeGif(screen(40, 30, colours(16, 0), 0, {frame(0, 0, 40, 30, 16)}));
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> withScreen(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> bytes = goodGif();
    // The logical screen's width and height sit at bytes 6 to 9, low byte first, right after the
    // six-byte signature.
    bytes[6] = static_cast<std::uint8_t>(width), bytes[7] = static_cast<std::uint8_t>(width >> 8);
    bytes[8] = static_cast<std::uint8_t>(height), bytes[9] = static_cast<std::uint8_t>(height >> 8);
    return bytes;
}

// The screen and the image both claiming width x height: far more pixels than LZW can pack into
// the file's bytes.
std::vector<std::uint8_t> withImage(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> bytes = withScreen(width, height);
    // With 16 colours, the 13 bytes of header and screen descriptor plus 48 map bytes put the
    // image descriptor at offset 61. That descriptor must begin with the image separator.
    const std::size_t descriptor = 13 + 16 * 3; // after the header and the global map
    EXPECT_EQ(bytes[descriptor], 0x2C);
    // The image's width and height follow the separator and its left and top positions, each two
    // bytes, low byte first.
    bytes[descriptor + 5] = static_cast<std::uint8_t>(width),
                       bytes[descriptor + 6] = static_cast<std::uint8_t>(width >> 8);
    bytes[descriptor + 7] = static_cast<std::uint8_t>(height),
                       bytes[descriptor + 8] = static_cast<std::uint8_t>(height >> 8);
    return bytes;
}

std::vector<std::uint8_t> headerOnly() {
    std::vector<std::uint8_t> bytes = EncodeGif(screen(4, 4, colours(2, 0), 0, {}));
    return bytes; // screen, global map, trailer: no image at all
}

class BadGifFiles : public ::testing::TestWithParam<BadGif> {};

TEST_P(BadGifFiles, AreRefusedWithTheReason) {
    EXPECT_EQ(RefusalOf(GetParam().bytes, "bad.gif"), GetParam().reason);
}

// A cut to 9 bytes ends inside the 7-byte screen descriptor that follows the 6-byte header.
// Patching leaves the length unchanged, so the byte count in the reason comes from goodGif. 20000
// x 20000 x 3 is 1.2e9 bytes, under 2 GiB, so that file passes the size limit and fails on its
// short data. 60000 x 60000 x 3 is about 10.8e9 bytes and is refused on size alone.
INSTANTIATE_TEST_SUITE_P(
    OneOfEachKind, BadGifFiles,
    ::testing::Values(
        BadGif{"NotGif",
               {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1},
               "cannot read the GIF header: Data is not in GIF format"},
        BadGif{"CutInTheScreen", cut(goodGif(), 9),
               "cannot read the GIF header: No screen descriptor detected"},
        BadGif{"CutInThePixels", cut(goodGif(), goodGif().size() - 30),
               "cannot decode the first image: Failed to read from given file"},
        BadGif{"NoImage", headerOnly(), "the GIF file holds no image"},
        BadGif{"EmptyScreen", withScreen(0, 30), "the picture has no pixels (0 x 30)"},
        BadGif{"ImageFarLargerThanTheData", withImage(20000, 20000),
               "the file (" + std::to_string(goodGif().size()) +
                   " bytes) is too short for a 20000 x 20000 GIF image"},
        BadGif{"TooLarge", withScreen(60000, 60000),
               "a picture of 60000 x 60000 pixels is too large (its 24-bit pixels would exceed 2 GiB)"}),
    CaseName());

} // namespace
