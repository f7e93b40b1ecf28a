// Each picture decoder on a 12-megapixel photo-like picture (4000 x 3000), saved once in every
// format the loaders read; GIF and the palette BMP hold a 256-colour version of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/bitmap.h"
#include "platform/core/gif_image.h"
#include "platform/core/jpeg_image.h"
#include "platform/core/png_image.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/gif_writer.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/photo_like.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// Every file is written at this size, and each decode benchmark counts kWidth * kHeight =
// 12,000,000 pixels per iteration, so the files and the counts change together.
constexpr int kWidth = 4000, kHeight = 3000;

// 3-3-2 levels of blue, green and red: 256 colours, one palette for GIF and BMP alike.
std::uint8_t paletteIndex(const std::uint8_t* bgr) {
    // Puts the top three bits of byte 2 in bits 5-7, the top three bits of byte 1 in bits 2-4 and
    // the top two bits of byte 0 in bits 0-1; the bytes {200, 100, 250} give 7 << 5 | 3 << 2 | 3 =
    // 239.
    return static_cast<std::uint8_t>((bgr[2] >> 5) << 5 | (bgr[1] >> 5) << 2 | bgr[0] >> 6);
}

// The constructor writes every test file, and the decode benchmarks only read them by name through
// operator[].
struct Files {
    std::string folder;
    Files() {
        // The folder has a fixed name in the temporary directory, so each run writes the files
        // again over those left by the last run.
        folder = (std::filesystem::temp_directory_path() / "orvik_decoders_bench").string();
        std::filesystem::create_directories(folder);
        const TBitmap photo = MakePhotoLike(kWidth, kHeight);
        const auto path = [&](const char* name) { return folder + "/" + name; };
        WriteFileBytes(path("baseline.jpg"), EncodeJpeg(photo, {.quality = 90}));
        WriteFileBytes(path("progressive.jpg"), EncodeJpeg(photo, {.quality = 90, .progressive = true}));
        // Both PNG files come from one recipe, and only the interlaced flag changes between the
        // two writes.
        PngRecipe png = PngRecipeFromBitmap(photo);
        WriteFileBytes(path("plain.png"), EncodePng(png));
        png.interlaced = true;
        WriteFileBytes(path("adam7.png"), EncodePng(png));

        BmpRecipe bmp;
        bmp.width = kWidth, bmp.height = kHeight;
        GifFrameRecipe frame;
        frame.width = kWidth, frame.height = kHeight;
        // One pass over the photo fills both the 24-bit pixels and the palette indices, in row
        // order from row 0.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* p = photo.ScanLine(y) + x * 3;
                // Packs the three bytes with byte 0 lowest.
                bmp.pixels.push_back(p[0] | p[1] << 8 | p[2] << 16);
                frame.indices.push_back(paletteIndex(p));
            }
        // This file is written before the palette is filled and before pixels is replaced below,
        // so it has packed colours and no palette entries.
        WriteFileBytes(path("24bit.bmp"), EncodeBmp(bmp));
        GifRecipe gif;
        gif.screenWidth = kWidth, gif.screenHeight = kHeight;
        // Entry i is the colour of index i: the three-bit fields are scaled by 36 (7 * 36 = 252)
        // and the two-bit field by 85 (3 * 85 = 255), so index 239 gives red 252, green 108 and
        // blue 255.
        for (int i = 0; i < 256; ++i) {
            const auto r = static_cast<std::uint8_t>((i >> 5) * 36),
                       g = static_cast<std::uint8_t>((i >> 2 & 7) * 36),
                       b = static_cast<std::uint8_t>((i & 3) * 85);
            gif.globalMap.push_back({r, g, b});
            // These are the same colours as the GIF map, listed blue first for the BMP palette.
            bmp.palette.push_back({b, g, r});
        }
        gif.frames = {frame};
        WriteFileBytes(path("photo.gif"), EncodeGif(gif));
        bmp.bitCount = 8;
        // The 8-bit BMP reuses the recipe, so it carries the same indices as the GIF frame; the
        // RLE8 file below changes only the compression.
        bmp.pixels.assign(frame.indices.begin(), frame.indices.end());
        WriteFileBytes(path("8bit.bmp"), EncodeBmp(bmp));
        bmp.compression = kBmpRle8;
        WriteFileBytes(path("rle8.bmp"), EncodeBmp(bmp));
    }
    UnicodeString operator[](const char* name) const { return UnicodeString::FromUtf8(folder + "/" + name); }
};

// The files are made on the first call, and each benchmark makes that call before its timed loop,
// so the writing is never timed.
const Files& files() {
    static const Files made;
    return made;
}

// Each iteration builds a new picture and a new bitmap, so loading, decoding, converting into the
// bitmap and freeing are all timed.
template <class Picture> void decode(benchmark::State& state, const char* name) {
    const UnicodeString file = files()[name];
    for (auto _ : state) {
        Picture picture;
        picture.LoadFromFile(file);
        TBitmap bitmap;
        picture.AssignTo(bitmap);
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void decodeJpeg(benchmark::State& state, const char* name) {
    decode<TJPEGImage>(state, name);
}
void decodePng(benchmark::State& state, const char* name) {
    decode<TPngImage>(state, name);
}
void decodeGif(benchmark::State& state, const char* name) {
    decode<TGIFImage>(state, name);
}

// TBitmap reads the BMP files itself, with no picture object in between.
void decodeBmp(benchmark::State& state, const char* name) {
    const UnicodeString file = files()[name];
    for (auto _ : state) {
        TBitmap bitmap;
        bitmap.LoadFromFile(file);
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// The ZKR codec's use: a mosaic 1000 pixels wide encoded and decoded through memory.
void jpegMosaicRoundTrip(benchmark::State& state) {
    // The picture is set once; each iteration encodes it to memory at quality 75 and decodes those
    // bytes into a new image, so one iteration is a full round trip of 1000 x 3000 = 3,000,000
    // pixels.
    TJPEGImage jpeg;
    jpeg.Bitmap() = MakePhotoLike(1000, 3000);
    jpeg.CompressionQuality = 75;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = jpeg.SaveToMemory();
        TJPEGImage back;
        back.LoadFromMemory(bytes.data(), bytes.size(), u"mosaic");
        benchmark::DoNotOptimize(back.Width());
    }
    state.SetItemsProcessed(state.iterations() * 1000 * 3000);
}

} // namespace

// Each capture runs its function with the file name as the extra argument; Unit only sets how the
// times are printed.
BENCHMARK_CAPTURE(decodeJpeg, JpegBaseline, "baseline.jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeJpeg, JpegProgressive, "progressive.jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodePng, Png, "plain.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodePng, PngAdam7, "adam7.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeGif, Gif, "photo.gif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBmp, Bmp24, "24bit.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBmp, Bmp8, "8bit.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBmp, BmpRle8, "rle8.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK(jpegMosaicRoundTrip)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
