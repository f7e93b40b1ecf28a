// Saving and opening a ZKR file against plain JPEG encoding and decoding of the same picture at
// the same quality through the same JPEG layer, on a 12-megapixel photo-like picture with
// background level 90 and five rectangles at five other levels. Then opening files whose records
// would cost far more than their picture if painted one by one, next to the same 4000 x 4000
// picture with one whole-picture record: 100,000 one-pixel full-height strips, 100,000 nested
// rectangles, a staircase of 100,000 full-width records and a million single pixels over the
// whole-picture record. All those records are at level 100, so every such file has the
// one-record file's mosaic and the times differ by the records alone. After the timings it prints
// the time ratios and the peak memory of a save and of an open, each measured in a fresh process,
// and of opening an 8000 x 6000 file next to its picture.

#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/best_time_reporter.h"

#include "platform/core/bitmap.h"
#include "platform/core/file_stream.h"
#include "platform/core/jpeg_image.h"
#include "tests/support/photo_like.h"
#include "zkr/zkr_file.h"

namespace {

// Picture size for the save, open and JPEG benchmarks: 4000 x 3000 is the 12 megapixels,
// 36,000,000 bytes at three bytes a pixel.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kQuality = 90;
constexpr int kBackground = 90;
// Each record reads as left, top, width, height, level, as the whole-picture record in OneRecord
// shows; all five lie inside 4000 x 3000, e.g. the first covers columns 300 to 1499 and rows 200
// to 1099.
const std::vector<ZKR_RECT> kRecords{{300, 200, 1200, 900, 100},
                                     {2200, 400, 1000, 800, 75},
                                     {600, 1700, 1400, 1000, 50},
                                     {2600, 1900, 1100, 900, 30},
                                     {1800, 1200, 900, 700, 60}};

// Smooth colour gradients, soft round shapes with hard edges and a little per-pixel noise, the
// same every run.
std::vector<std::uint8_t> PhotoLike() {
    // Rows follow one another with three bytes a pixel; the size_t cast keeps the product out of
    // int arithmetic.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    // A fixed seed makes the noise, and so the encoded data and its timings, the same on every
    // run.
    std::uint32_t state = 12345;
    struct Disc {
        int x, y, r;
        std::uint8_t b, g, red;
    };
    const Disc discs[] = {
        {900, 800, 500, 40, 120, 200}, {2900, 900, 650, 200, 90, 60}, {2000, 2300, 800, 90, 200, 110}};
    for (int j = 0; j < kHeight; ++j)
        for (int k = 0; k < kWidth; ++k) {
            // A 32-bit xorshift step; from a nonzero seed the state never becomes zero.
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            // state % 7 is 0..6, so noise is -3..3.
            const int noise = static_cast<int>(state % 7) - 3;
            // Blue runs from 60 at column 0 to just under 180 at the right edge, green from 80
            // downward, red falls from 180 along the diagonal; at column 2000, b = 60 + 120 * 2000
            // / 4000 = 120.
            int b = 60 + 120 * k / kWidth, g = 80 + 100 * j / kHeight,
                r = 180 - 80 * (j + k) / (kWidth + kHeight);
            // Where discs overlap, the later disc's colour replaces the earlier one, so the last
            // listed wins.
            for (const Disc& d : discs) {
                const long dx = k - d.x, dy = j - d.y, rr = long{d.r} * d.r;
                if (dx * dx + dy * dy < rr) {
                    // Shade grows from 0 at the centre to just under 40 at the rim, so each disc
                    // ends in a hard step; 250 pixels from the first disc's centre, 40 * 62500 /
                    // 250000 = 10.
                    const int shade = static_cast<int>(40 * (dx * dx + dy * dy) / rr);
                    b = d.b + shade, g = d.g + shade, r = d.red + shade;
                }
            }
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(j) * kWidth + k) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(b + noise, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(g + noise, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(r + noise, 0, 255));
        }
    return pixels;
}

const std::vector<std::uint8_t>& Picture() {
    // Built once on first use and shared by every benchmark afterwards, so generating the picture
    // is never timed.
    static const std::vector<std::uint8_t> picture = PhotoLike();
    return picture;
}

std::string TempPath(const std::string& name) {
    const char* base = std::getenv("TMPDIR");
    // The process id in the name keeps concurrent runs from writing over each other's files.
    return std::string(base && *base ? base : "/tmp") + "/orvik_zkr_bench_" + std::to_string(getpid()) + "_" +
           name;
}

void SaveZkr(const std::string& path) {
    WriteZkrFile(UnicodeString::FromUtf8(path), kWidth, kHeight, kBackground, kRecords, Picture().data(),
                 kQuality);
}

void BM_ZkrSave(benchmark::State& state) {
    const std::string path = TempPath("save.zkr");
    // Every iteration writes the same path again.
    for (auto _ : state)
        SaveZkr(path);
    std::remove(path.c_str());
}

void BM_ZkrOpen(benchmark::State& state) {
    const std::string path = TempPath("open.zkr");
    // The file is written before the loop so that only opening is timed.
    SaveZkr(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadZkrFile(UnicodeString::FromUtf8(path)));
    std::remove(path.c_str());
}

void FillJpeg(TJPEGImage& jpeg) {
    jpeg.Bitmap().SetSize(kWidth, kHeight);
    // The copy treats the bitmap as one block of 36,000,000 bytes from row 0 laid out like
    // Picture, rows of 12,000 bytes with nothing between them.
    std::copy(Picture().begin(), Picture().end(), jpeg.Bitmap().ScanLine(0));
    // The same quality as the ZKR save, so the ratios compare like with like.
    jpeg.CompressionQuality = kQuality;
}

void BM_JpegEncode(benchmark::State& state) {
    const std::string path = TempPath("encode.jpg");
    TJPEGImage jpeg;
    FillJpeg(jpeg);
    for (auto _ : state) {
        TFileStream stream(UnicodeString::FromUtf8(path), fmCreate);
        jpeg.SaveToStream(stream);
        // Closing inside the loop puts finishing the file into each timed iteration.
        stream.Close();
    }
    std::remove(path.c_str());
}

void BM_JpegDecode(benchmark::State& state) {
    const std::string path = TempPath("decode.jpg");
    {
        TJPEGImage jpeg;
        FillJpeg(jpeg);
        TFileStream stream(UnicodeString::FromUtf8(path), fmCreate);
        jpeg.SaveToStream(stream);
        stream.Close();
    }
    for (auto _ : state) {
        TJPEGImage jpeg;
        jpeg.LoadFromFile(UnicodeString::FromUtf8(path));
        // Reading the width keeps the decode from being dropped as unused.
        benchmark::DoNotOptimize(jpeg.Width());
    }
    std::remove(path.c_str());
}

constexpr int kShapeSide = 4000;

std::vector<ZKR_RECT> OneRecord() {
    return {{0, 0, kShapeSide, kShapeSide, 100}};
}

std::vector<ZKR_RECT> Strips() {
    std::vector<ZKR_RECT> records;
    // 100,000 strips over 4000 columns cover each column 25 times.
    for (int i = 0; i < 100000; ++i)
        records.push_back({i % kShapeSide, 0, 1, kShapeSide, 100});
    return records;
}

std::vector<ZKR_RECT> Nested() {
    std::vector<ZKR_RECT> records;
    for (int i = 0; i < 100000; ++i) {
        // ring cycles 0..1999, so each of the 2000 nested squares appears 50 times; ring 1999
        // gives the 2 x 2 square at (1999, 1999).
        const int ring = i % (kShapeSide / 2);
        records.push_back({ring, ring, kShapeSide - 2 * ring, kShapeSide - 2 * ring, 100});
    }
    return records;
}

std::vector<ZKR_RECT> Staircase() {
    std::vector<ZKR_RECT> records;
    for (int i = 0; i < 100000; ++i)
        records.push_back({0, i % kShapeSide, kShapeSide, kShapeSide - i % kShapeSide, 100});
    return records;
}

std::vector<ZKR_RECT> SinglePixels() {
    std::vector<ZKR_RECT> records = OneRecord();
    for (int i = 0; i < 1000000; ++i)
        records.push_back({(i * 7) % kShapeSide, (i / 250) % kShapeSide, 1, 1, 100});
    return records;
}

void SaveShape(const std::string& path, int width, int height, const std::vector<ZKR_RECT>& records) {
    const TBitmap picture = MakePhotoLike(width, height, 3);
    WriteZkrFile(UnicodeString::FromUtf8(path), width, height, kBackground, records, picture.ScanLine(0),
                 kQuality);
}

void BM_ZkrOpenShape(benchmark::State& state, const char* name, std::vector<ZKR_RECT> (*records)()) {
    const std::string path = TempPath(std::string(name) + ".zkr");
    // The file is written once per benchmark, outside the timed loop.
    SaveShape(path, kShapeSide, kShapeSide, records());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadZkrFile(UnicodeString::FromUtf8(path)));
    std::remove(path.c_str());
}

BENCHMARK(BM_ZkrSave)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_ZkrOpen)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->UseRealTime();

// The names here build the benchmark names that main looks up, such as
// "BM_ZkrOpenShape/one_record", so the two must agree.
const struct {
    const char* name;
    std::vector<ZKR_RECT> (*records)();
} kShapes[] = {{"one_record", OneRecord},
               {"strips_100000", Strips},
               {"nested_100000", Nested},
               {"staircase_100000", Staircase},
               {"pixels_1000000", SinglePixels}};

long PeakKilobytesOfChild(const char* mode, const std::string& path) {
    // Runs this same executable again through /proc/<pid>/exe, in one of the child modes of main,
    // with the path in single quotes for the shell.
    const std::string command = "'/proc/" + std::to_string(getpid()) + "/exe' " + mode + " '" + path + "'";
    std::FILE* child = popen(command.c_str(), "r");
    long kilobytes = -1;
    // -1 stands for a child that could not start or printed no number.
    if (child && std::fscanf(child, "%ld", &kilobytes) != 1) kilobytes = -1;
    if (child) pclose(child);
    return kilobytes;
}

long OwnPeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes and is the peak of the whole process, which is why it is
    // read in a fresh child.
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    // Child modes: one save or one open in a fresh process, printing its peak resident memory.
    if (argc == 3 && std::string(argv[1]) == "--peak-save") {
        // The 36 MB source picture is built before the save and so counts in the measured peak.
        Picture();
        SaveZkr(argv[2]);
        std::printf("%ld\n", OwnPeakKilobytes());
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--peak-open") {
        benchmark::DoNotOptimize(ReadZkrFile(UnicodeString::FromUtf8(argv[2])));
        std::printf("%ld\n", OwnPeakKilobytes());
        return 0;
    }

    // Initialize runs only after the child modes, so their arguments are never read as benchmark
    // flags.
    benchmark::Initialize(&argc, argv);
    // Registered at run time, without the Unit/MinTime/Repetitions settings of the BENCHMARK lines
    // above.
    for (const auto& shape : kShapes)
        benchmark::RegisterBenchmark((std::string("BM_ZkrOpenShape/") + shape.name).c_str(), BM_ZkrOpenShape,
                                     shape.name, shape.records)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& s = reporter.seconds;
    // Both names are checked first, so operator[] never inserts a missing entry.
    if (s.count("BM_ZkrSave") && s.count("BM_JpegEncode"))
        std::printf("best of the repetitions: save / plain JPEG encode: %.2f (target <= 1.3)\n",
                    s["BM_ZkrSave"] / s["BM_JpegEncode"]);
    if (s.count("BM_ZkrOpen") && s.count("BM_JpegDecode"))
        std::printf("best of the repetitions: open / plain JPEG decode: %.2f (target <= 1.3)\n",
                    s["BM_ZkrOpen"] / s["BM_JpegDecode"]);

    const auto one = s.find("BM_ZkrOpenShape/one_record");
    if (one != s.end())
        for (const auto& [name, seconds] : s)
            if (name.starts_with("BM_ZkrOpenShape/") && name != one->first)
                std::printf("best of the repetitions: %s / one record: %.2f (target <= 3)\n", name.c_str(),
                            seconds / one->second);

    const std::string path = TempPath("peak.zkr");
    // Three times the 36,000,000-byte picture: 108 MB.
    const double limitMb = 3.0 * kWidth * kHeight * 3 / 1e6;
    // The save child writes the file that the open child reads next, so this order is needed.
    const long saveKb = PeakKilobytesOfChild("--peak-save", path);
    const long openKb = PeakKilobytesOfChild("--peak-open", path);
    std::printf("peak memory of a save: %.1f MB, of an open: %.1f MB (target <= 3 x W x H x 3 = %.1f MB)\n",
                static_cast<double>(saveKb) / 1e3, static_cast<double>(openKb) / 1e3, limitMb);
    constexpr int kLargeWidth = 8000, kLargeHeight = 6000;
    // Writes over the 4000 x 3000 file at the same path.
    SaveShape(path, kLargeWidth, kLargeHeight,
              {{500, 400, 2400, 1800, 100}, {4400, 800, 2000, 1600, 75}, {1200, 3400, 2800, 2000, 50}});
    const double largeMb = static_cast<double>(PeakKilobytesOfChild("--peak-open", path)) / 1e3;
    // 8000 x 6000 x 3 bytes = 144 MB.
    const double pictureMb = 3.0 * kLargeWidth * kLargeHeight / 1e6;
    std::printf("peak memory of opening an %d x %d file: %.1f MB, its picture %.1f MB: %.2f x\n", kLargeWidth,
                kLargeHeight, largeMb, pictureMb, largeMb / pictureMb);
    std::remove(path.c_str());
    benchmark::Shutdown();
    return 0;
}
