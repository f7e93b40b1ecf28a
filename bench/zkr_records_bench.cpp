// Opening ZKR files whose records would cost far more than their picture if painted one by one,
// next to the same 4000 x 4000 picture with one whole-picture record: 100,000 one-pixel
// full-height strips, 100,000 nested rectangles, a staircase of 100,000 full-width records and a
// million single pixels. All records are at level 100, so every file has the one-record file's
// mosaic and the times differ by the records alone. After the timings it prints each shape's time over the one-record file's, and the peak
// memory of opening a large valid file (8000 x 6000) in a fresh process next to its picture.

#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/photo_like.h"
#include "zkr/zkr_file.h"

namespace {

constexpr int kSide = 4000;

std::vector<ZKR_RECT> OneRecord() {
    return {{0, 0, kSide, kSide, 100}};
}

std::vector<ZKR_RECT> Strips() {
    std::vector<ZKR_RECT> records;
    for (int i = 0; i < 100000; ++i)
        records.push_back({i % kSide, 0, 1, kSide, 100});
    return records;
}

std::vector<ZKR_RECT> Nested() {
    std::vector<ZKR_RECT> records;
    for (int i = 0; i < 100000; ++i) {
        const int ring = i % (kSide / 2);
        records.push_back({ring, ring, kSide - 2 * ring, kSide - 2 * ring, 100});
    }
    return records;
}

std::vector<ZKR_RECT> Staircase() {
    std::vector<ZKR_RECT> records;
    for (int i = 0; i < 100000; ++i)
        records.push_back({0, i % kSide, kSide, kSide - i % kSide, 100});
    return records;
}

// Over a whole-picture record, so that the mosaic is the one-record file's.
std::vector<ZKR_RECT> SinglePixels() {
    std::vector<ZKR_RECT> records = OneRecord();
    for (int i = 0; i < 1000000; ++i)
        records.push_back({(i * 7) % kSide, (i / 250) % kSide, 1, 1, 100});
    return records;
}

std::string TempPath(const std::string& name) {
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/orvik_zkr_records_bench_" +
           std::to_string(getpid()) + "_" + name;
}

void Save(const std::string& path, int width, int height, const std::vector<ZKR_RECT>& records) {
    const TBitmap picture = MakePhotoLike(width, height, 3);
    WriteZkrFile(UnicodeString::FromUtf8(path), width, height, 90, records, picture.ScanLine(0), 90);
}

void BM_Open(benchmark::State& state, std::vector<ZKR_RECT> (*records)()) {
    const std::string path = TempPath(std::to_string(state.range(0)) + ".zkr");
    Save(path, kSide, kSide, records());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadZkrFile(UnicodeString::FromUtf8(path)));
    std::remove(path.c_str());
}

BENCHMARK_CAPTURE(BM_Open, one_record, OneRecord)->Arg(0);
BENCHMARK_CAPTURE(BM_Open, strips_100000, Strips)->Arg(1);
BENCHMARK_CAPTURE(BM_Open, nested_100000, Nested)->Arg(2);
BENCHMARK_CAPTURE(BM_Open, staircase_100000, Staircase)->Arg(3);
BENCHMARK_CAPTURE(BM_Open, pixels_1000000, SinglePixels)->Arg(4);

// Keeps each benchmark's best time per iteration over its repetitions: the machine is shared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
            const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto [entry, added] =
                seconds.emplace(run.run_name.function_name + "/" + run.run_name.args, perIteration);
            if (!added) entry->second = std::min(entry->second, perIteration);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

long OwnPeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    constexpr int kLargeWidth = 8000, kLargeHeight = 6000;
    // Child mode: one open in a fresh process, printing its peak resident memory.
    if (argc == 3 && std::string(argv[1]) == "--peak-open") {
        benchmark::DoNotOptimize(ReadZkrFile(UnicodeString::FromUtf8(argv[2])));
        std::printf("%ld\n", OwnPeakKilobytes());
        return 0;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& s = reporter.seconds;
    const auto one = s.find("BM_Open/one_record/0");
    if (one != s.end())
        for (const auto& [name, seconds] : s)
            if (name != one->first)
                std::printf("%s / one record: %.2f (target <= 3)\n", name.c_str(), seconds / one->second);

    const std::string path = TempPath("large.zkr");
    Save(path, kLargeWidth, kLargeHeight,
         {{500, 400, 2400, 1800, 100}, {4400, 800, 2000, 1600, 75}, {1200, 3400, 2800, 2000, 50}});
    const std::string command = "'/proc/" + std::to_string(getpid()) + "/exe' --peak-open '" + path + "'";
    long kilobytes = -1;
    if (std::FILE* child = popen(command.c_str(), "r")) {
        if (std::fscanf(child, "%ld", &kilobytes) != 1) kilobytes = -1;
        pclose(child);
    }
    const double pictureMb = 3.0 * kLargeWidth * kLargeHeight / 1e6;
    std::printf("peak memory of opening an %d x %d file: %.1f MB, its picture %.1f MB: %.2f x\n", kLargeWidth,
                kLargeHeight, static_cast<double>(kilobytes) / 1e3, pictureMb,
                static_cast<double>(kilobytes) / 1e3 / pictureMb);
    std::remove(path.c_str());
    benchmark::Shutdown();
    return 0;
}
