// Writes a few small sample pictures, made here from nothing, and a list naming them, for the
// README's main command: make_samples <folder> writes <folder>/list.txt and the pictures.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/bmp_writer.h"
#include "tests/support/gif_writer.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/photo_like.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Eight horizontal bands of colour from a palette, for the GIF.
std::vector<std::uint8_t> gifBands() {
    // 160 x 120 pixels with 8 palette entries, so the global map needs no padding.
    GifRecipe recipe;
    recipe.screenWidth = 160;
    recipe.screenHeight = 120;
    // Red rises by 36 per entry and green falls by 30, while blue alternates between 0 and 200.
    for (int i = 0; i < 8; ++i)
        recipe.globalMap.push_back({static_cast<std::uint8_t>(i * 36),
                                    static_cast<std::uint8_t>(255 - i * 30),
                                    static_cast<std::uint8_t>(i % 2 * 200)});
    GifFrameRecipe frame;
    frame.width = recipe.screenWidth;
    frame.height = recipe.screenHeight;
    // Rows change colour every 15 pixels, giving 8 bands over 120 rows, and the right half (x >=
    // 80) is shifted one entry along: at x=100, y=20 the index is (1 + 1) % 8 = 2.
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.indices.push_back(static_cast<std::uint8_t>((y / 15 + x / 80) % 8));
    recipe.frames.push_back(frame);
    return EncodeGif(recipe);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_samples <folder>\n");
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder);
        // Fixed seeds make every run write the same pictures.
        const TBitmap photo = MakePhotoLike(320, 240, 7);
        const TBitmap smallPhoto = MakePhotoLike(64, 48, 3);
        struct Sample {
            std::string name;
            std::vector<std::uint8_t> bytes;
        };
        JpegOptions lowQuality;
        lowQuality.quality = 30;
        // The list also names readme.txt, which is not a picture, and photo_q30.JPEG, which has an
        // upper-case extension.
        const Sample samples[] = {
            {"photo.png", EncodePng(PngRecipeFromBitmap(photo))},
            {"photo.jpg", EncodeJpeg(photo)},
            {"photo_q30.JPEG", EncodeJpeg(photo, lowQuality)},
            {"bands.gif", gifBands()},
            {"small.bmp", EncodeBmp(BmpRecipeFromBitmap(smallPhoto))},
            {"readme.txt", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '\n'}},
        };
        // Binary mode keeps each line ending a single line feed on every platform.
        std::ofstream list(folder / "list.txt", std::ios::binary);
        for (const Sample& sample : samples) {
            WriteFileBytes((folder / sample.name).string(), sample.bytes);
            list << (folder / sample.name).string() << '\n';
        }
        // flush fails, and the error is reported, when the list could not be opened or written.
        if (!list.flush()) throw std::runtime_error("cannot write " + (folder / "list.txt").string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_samples: %s\n", error.what());
        return 1;
    }
    return 0;
}
