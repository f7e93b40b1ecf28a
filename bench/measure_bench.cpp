// The console analyser's cost on a 12-megapixel photograph, side by side: decoding alone,
// decoding plus the whole measurement, and each pass of the measurement on its own.
//
// The photograph is the JPEG named by ORVIK_BENCH_PHOTO; without one, a photo-like picture
// of 4000 x 3000 pixels is made and saved as a quality-90 JPEG in the temporary folder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/colour_table.h"
#include "common/picture_helpers.h"
#include "console_analyser/luminance.h"
#include "console_analyser/measurement.h"
#include "console_analyser/neighbour_pass.h"
#include "common/picture_decoding.h"
#include "platform/core/file_stream.h"
#include "platform/core/jpeg_image.h"
#include "tests/support/photo_like.h"

namespace {

// Saves the photo-like picture as a quality-90 JPEG under a fixed name in the temporary directory,
// and only when no file of that name exists, so later runs reuse the first run's file.
UnicodeString makePhoto() {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "orvik_bench_photo_4000x3000_q90.jpg";
    const UnicodeString name = UnicodeString::FromUtf8(path.string());
    if (!std::filesystem::exists(path)) {
        TJPEGImage jpeg;
        jpeg.Bitmap() = MakePhotoLike(4000, 3000);
        jpeg.CompressionQuality = 90;
        // fmCreate makes the file, and it is closed before the name is returned, so the file is
        // complete when the decoders read it by name.
        TFileStream file(name, fmCreate);
        jpeg.SaveToStream(file);
        file.Close();
    }
    return name;
}

// The name is chosen once per process, and an empty ORVIK_BENCH_PHOTO counts as unset, so it falls
// back to the made photo.
const UnicodeString& photoName() {
    static const UnicodeString name = [] {
        const char* given = std::getenv("ORVIK_BENCH_PHOTO");
        return given && *given ? UnicodeString::FromUtf8(given) : makePhoto();
    }();
    return name;
}

// The photo is decoded once and shared by the benchmarks that time a single pass; a file whose
// extension names no picture format throws on the first call.
const TBitmap& decodedPhoto() {
    static const TBitmap picture = [] {
        TBitmap decoded;
        if (!LoadPictureByExtension(photoName(), decoded))
            throw std::runtime_error("the photo's extension is not a picture's");
        return decoded;
    }();
    return picture;
}

// Items are pixels, so items per second reads as pixels per second; the megapixels counter takes
// the product in double, so 4000 x 3000 gives 12.
void setPixelsProcessed(benchmark::State& state) {
    const TBitmap& photo = decodedPhoto();
    state.SetItemsProcessed(state.iterations() * photo.Width() * photo.Height());
    state.counters["megapixels"] = photo.Width() * static_cast<double>(photo.Height()) / 1e6;
}

// Each iteration reads and decodes the file again, so file access is part of the timing.
void DecodeOnly(benchmark::State& state) {
    for (auto _ : state) {
        TBitmap picture;
        LoadPictureByExtension(photoName(), picture);
        benchmark::DoNotOptimize(picture.ScanLine(0));
    }
    setPixelsProcessed(state);
}

// Only the name is set in a fresh PhotoInfo; analyze works from that name, so the decode is timed
// along with the measurement.
void DecodeAndAnalyze(benchmark::State& state) {
    for (auto _ : state) {
        PhotoInfo info;
        info.name = photoName();
        analyze(&info);
        benchmark::DoNotOptimize(info.sharpness);
    }
    setPixelsProcessed(state);
}

void CountColors(benchmark::State& state) {
    const TBitmap& photo = decodedPhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(countColors(photo.ScanLine(0), photo.Width(), photo.Height()));
    setPixelsProcessed(state);
}

// The console measurement's colour count: the table lists its colours, and the luminance
// histogram is taken from them.
void ColoursAndLuminance(benchmark::State& state) {
    const TBitmap& photo = decodedPhoto();
    // The pixel count is formed in 64 bits before it is used both to size the table and to fill
    // it.
    const std::int64_t pixelCount = static_cast<std::int64_t>(photo.Width()) * photo.Height();
    std::int32_t lumHist[256];
    for (auto _ : state) {
        // The table is built anew in each iteration, so making it is timed along with filling it
        // and taking the histogram.
        ColourTable table(pixelCount, true);
        table.add(photo.ScanLine(0), static_cast<std::size_t>(pixelCount));
        luminanceOfColours(table, lumHist);
        benchmark::DoNotOptimize(lumHist[0]);
    }
    setPixelsProcessed(state);
}

void NeighbourPass(benchmark::State& state) {
    const TBitmap& photo = decodedPhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(neighbourPass(photo.ScanLine(0), photo.Width(), photo.Height()));
    setPixelsProcessed(state);
}

// The same pass as the window analyser runs it, with its difference histograms.
void NeighbourPassWithDiffTables(benchmark::State& state) {
    const TBitmap& photo = decodedPhoto();
    // These are static arrays of three by 256 entries each, handed to the pass through tables;
    // they are made once, outside the timing.
    static std::int32_t minDiff[3][256], maxDiff[3][256], meanDiff[3][256];
    const NeighbourDiffHistograms tables{minDiff, maxDiff, meanDiff};
    for (auto _ : state)
        benchmark::DoNotOptimize(neighbourPass(photo.ScanLine(0), photo.Width(), photo.Height(), &tables));
    setPixelsProcessed(state);
}

void LuminancePass(benchmark::State& state) {
    const TBitmap& photo = decodedPhoto();
    std::int32_t lumHist[256];
    for (auto _ : state) {
        // The pixel count is widened to 64 bits before the multiply.
        luminancePass(photo.ScanLine(0), static_cast<std::int64_t>(photo.Width()) * photo.Height(), lumHist);
        benchmark::DoNotOptimize(lumHist[0]);
    }
    setPixelsProcessed(state);
}

// The benchmarks run in this order, so the variant with the difference tables runs last rather
// than next to NeighbourPass.
BENCHMARK(DecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeAndAnalyze)->Unit(benchmark::kMillisecond);
BENCHMARK(CountColors)->Unit(benchmark::kMillisecond);
BENCHMARK(ColoursAndLuminance)->Unit(benchmark::kMillisecond);
BENCHMARK(NeighbourPass)->Unit(benchmark::kMillisecond);
BENCHMARK(LuminancePass)->Unit(benchmark::kMillisecond);
BENCHMARK(NeighbourPassWithDiffTables)->Unit(benchmark::kMillisecond);

} // namespace

// Parses the benchmark flags and runs every registered benchmark with the default reporter.
BENCHMARK_MAIN();
