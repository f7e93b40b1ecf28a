// Writes a small seed corpus for each fuzz target into <folder>/bmp, png, gif and jpeg: one
// file of every kind the fixture writers make, so fuzzing starts from real structure.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bmp_writer.h"
#include "tests/support/gif_writer.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/photo_like.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// create_directories makes any missing parents on every call, so the first file of each kind
// creates its subfolder, and later calls find it already there.
void save(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder + "/" + name, bytes);
}

// Each value is (i / 3 + i % 7) % modulo, so the values both repeat and change. At i = 10 this is
// 3 + 3 = 6, which becomes 2 when modulo is 4.
std::vector<std::uint32_t> indices(int count, int modulo) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<std::uint32_t>((i / 3 + i % 7) % modulo));
    return out;
}

} // namespace

int main(int argc, char** argv) {
    // A missing or extra argument prints the usage and exits with 2 without writing anything.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    // This is the single picture that every JPEG seed below encodes.
    const TBitmap photo = MakePhotoLike(24, 16, 7);

    // Each row pairs a header kind with a bit count, a compression and a row order. Together the
    // rows cover the core and info headers, every palette depth, RLE4 and RLE8, and bitfields.
    const struct {
        const char* name;
        BmpHeader header;
        int bits;
        std::uint32_t compression;
        bool topDown;
    } bmps[] = {{"core8", BmpHeader::Core12, 8, kBmpRgb, false},
                {"info1", BmpHeader::Info40, 1, kBmpRgb, false},
                {"info4", BmpHeader::Info40, 4, kBmpRgb, true},
                {"info16", BmpHeader::Info40, 16, kBmpRgb, false},
                {"info24", BmpHeader::Info40, 24, kBmpRgb, false},
                {"info32", BmpHeader::Info40, 32, kBmpRgb, true},
                {"rle8", BmpHeader::Info40, 8, kBmpRle8, false},
                {"rle4", BmpHeader::Info40, 4, kBmpRle4, false},
                {"bitfields16", BmpHeader::V3, 16, kBmpBitfields, false},
                {"v5bitfields32", BmpHeader::V5, 32, kBmpBitfields, false}};
    for (const auto& b : bmps) {
        BmpRecipe recipe;
        recipe.width = 11, recipe.height = 6, recipe.bitCount = b.bits, recipe.header = b.header;
        recipe.compression = b.compression, recipe.topDown = b.topDown;
        // The 16-bit rows get 5-6-5 masks and all other rows get one byte per channel. The masks
        // are set on every recipe.
        recipe.masks = b.bits == 16 ? std::array<std::uint32_t, 3>{0xF800, 0x07E0, 0x001F}
                                    : std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
        // Only depths of 8 bits or fewer get a palette, with 2^bits entries. At 4 bits there are
        // 16 entries, and entry 3 is (15, 9, 3).
        if (b.bits <= 8)
            for (int i = 0; i < (1 << b.bits); ++i)
                recipe.palette.push_back({static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(i * 3),
                                          static_cast<std::uint8_t>(i)});
        // 66 values fill the 11 x 6 picture. Palette depths keep each value inside the palette.
        // The 1 << 30 modulo leaves deeper pixels unchanged, because no value passes 27.
        recipe.pixels = indices(66, b.bits <= 8 ? (1 << b.bits) : 1 << 30);
        save(root + "/bmp", std::string(b.name) + ".bmp", EncodeBmp(recipe));
    }

    // The type numbers are PNG colour types: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, and 6
    // RGBA. Three of the rows are interlaced.
    const struct {
        const char* name;
        int type, depth;
        bool interlaced;
    } pngs[] = {{"grey1", 0, 1, false},  {"grey16", 0, 16, true},  {"rgb8", 2, 8, false},
                {"rgb16", 2, 16, false}, {"palette4", 3, 4, true}, {"greyalpha8", 4, 8, false},
                {"rgba16", 6, 16, true}};
    for (const auto& p : pngs) {
        PngRecipe recipe;
        recipe.width = 9, recipe.height = 7, recipe.colourType = p.type, recipe.bitDepth = p.depth,
        recipe.interlaced = p.interlaced;
        const int channels = PngChannels(p.type);
        // There are 9 x 7 = 63 pixels, each with one sample per channel. Each sample wraps at the
        // bit depth, so at depth 1 the sample for i = 1 is 37 % 2 = 1.
        for (int i = 0; i < 63 * channels; ++i)
            recipe.samples.push_back(static_cast<std::uint16_t>((i * 37) % (1 << p.depth)));
        // The palette row gets 16 entries, exactly what its depth of 4 can index. Its alpha list
        // covers only the first two entries.
        if (p.type == 3) {
            for (int i = 0; i < 16; ++i)
                recipe.palette.push_back(
                    {static_cast<std::uint8_t>(i * 9), 7, static_cast<std::uint8_t>(255 - i)});
            recipe.paletteAlpha = {0, 100};
        }
        save(root + "/png", std::string(p.name) + ".png", EncodePng(recipe));
    }

    GifRecipe gif;
    gif.screenWidth = 20, gif.screenHeight = 12;
    gif.globalMap = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    GifFrameRecipe frame;
    // The 15 x 10 frame sits inside the 20 x 12 screen. Its 150 indices, one per pixel, come in
    // runs of 4 over the 4-colour global map.
    frame.left = 2, frame.top = 1, frame.width = 15, frame.height = 10;
    for (int i = 0; i < 150; ++i)
        frame.indices.push_back(static_cast<std::uint8_t>((i / 4) % 4));
    gif.frames = {frame};
    save(root + "/gif", "plain.gif", EncodeGif(gif));
    // The second file changes frame 0 to be interlaced, with a transparent index and a 5-entry
    // local map. It then appends the unchanged frame, so the file holds two different frames.
    gif.frames[0].interlaced = true;
    gif.frames[0].transparentIndex = 2;
    gif.frames[0].localMap = {{9, 9, 9}, {200, 100, 50}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    gif.frames.push_back(frame);
    save(root + "/gif", "interlaced_local_two_frames.gif", EncodeGif(gif));

    // Each entry changes a few options from their defaults. The cmyk entry also sets both luma
    // factors to 1.
    const struct {
        const char* name;
        JpegOptions options;
    } jpegs[] = {{"baseline", {}},
                 {"progressive", {.progressive = true}},
                 {"arithmetic", {.arithmetic = true}},
                 {"grey", {.greyscale = true}},
                 {"cmyk", {.ink = JpegInk::Cmyk, .lumaH = 1, .lumaV = 1}},
                 {"ycck", {.ink = JpegInk::Ycck}},
                 {"restart422", {.lumaV = 1, .restartRows = 1}}};
    for (const auto& j : jpegs)
        save(root + "/jpeg", std::string(j.name) + ".jpg", EncodeJpeg(photo, j.options));
    return 0;
}
