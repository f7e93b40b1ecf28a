// Writes one photo-like picture of any size, for benchmarks and for trying the programs on
// large pictures: make_photo <width> <height> <file> [seed [jpeg-quality]]. The format follows
// the file's extension: .jpg/.jpeg (quality 90 unless given), .png, .bmp or .gif (a fixed
// palette of 3 bits red, 3 green, 2 blue).
#include <cstdint>
#include <cstdio>
#include <exception>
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

// Lower-cases the text from the last dot onward, so "Photo.JPG" gives ".jpg"; a name without a dot
// gives "", which main rejects.
std::string lowerExtension(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    std::string extension = dot == std::string::npos ? "" : file.substr(dot);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

// Quantises the picture to a fixed 256-colour palette whose index holds 3 bits of red (bits 7-5),
// 3 of green (bits 4-2) and 2 of blue (bits 1-0).
std::vector<std::uint8_t> gifOf(const TBitmap& picture) {
    GifRecipe recipe;
    recipe.screenWidth = picture.Width();
    recipe.screenHeight = picture.Height();
    // Each level is spread evenly over 0..255: red and green level n become n*255/7, and blue
    // level n becomes n*255/3.
    for (int i = 0; i < 256; ++i)
        recipe.globalMap.push_back({static_cast<std::uint8_t>((i >> 5) * 255 / 7),
                                    static_cast<std::uint8_t>((i >> 2 & 7) * 255 / 7),
                                    static_cast<std::uint8_t>((i & 3) * 255 / 3)});
    GifFrameRecipe frame;
    frame.width = picture.Width();
    frame.height = picture.Height();
    frame.indices.reserve(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* row = picture.ScanLine(y);
        // Keeps the top bits of each channel of the blue, green, red pixel: R=200, G=100, B=50
        // gives 6<<5 | 3<<2 | 0 = 204, whose palette entry is 218, 109, 0.
        for (int x = 0; x < picture.Width(); ++x, row += 3)
            frame.indices.push_back(
                static_cast<std::uint8_t>((row[2] >> 5) << 5 | (row[1] >> 5) << 2 | row[0] >> 6));
    }
    recipe.frames.push_back(frame);
    return EncodeGif(recipe);
}

} // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2; any error thrown while making or writing the picture
    // exits with 1.
    if (argc < 4 || argc > 6) {
        std::fprintf(stderr, "usage: make_photo <width> <height> <file> [seed [jpeg-quality]]\n");
        return 2;
    }
    try {
        // std::stoi and std::stoul throw on text that is not a number, and the catch below reports
        // it.
        const int width = std::stoi(argv[1]);
        const int height = std::stoi(argv[2]);
        const std::string file = argv[3];
        // The seed defaults to 1 when none is given, so the same arguments always make the same
        // picture.
        const auto seed = static_cast<std::uint32_t>(argc > 4 ? std::stoul(argv[4]) : 1);
        const TBitmap photo = MakeCameraPhotoLike(width, height, seed);
        const std::string extension = lowerExtension(file);
        std::vector<std::uint8_t> bytes;
        if (extension == ".jpg" || extension == ".jpeg") {
            JpegOptions options;
            // The quality argument counts only for JPEG; the other formats ignore it.
            if (argc > 5) options.quality = std::stoi(argv[5]);
            bytes = EncodeJpeg(photo, options);
        } else if (extension == ".png") {
            bytes = EncodePng(PngRecipeFromBitmap(photo));
        } else if (extension == ".bmp") {
            bytes = EncodeBmp(BmpRecipeFromBitmap(photo));
        } else if (extension == ".gif") {
            bytes = gifOf(photo);
        } else {
            throw std::runtime_error("the extension of " + file +
                                     " is none of .jpg, .jpeg, .png, .bmp, .gif");
        }
        WriteFileBytes(file, bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_photo: %s\n", error.what());
        return 1;
    }
    return 0;
}
