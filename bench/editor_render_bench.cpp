// The editor's view of a 12-megapixel picture: "Source and rectangles" with 100 rectangles, and
// "Rectangles", against "Source" (the plain copy of the picture into the view's bitmap). Then a
// 1000 x 60000 picture with a million one-pixel rectangles scattered over it, against the same
// picture with one of them: the drawing costs the picture, not the rectangles. Prints the ratios
// after the timings.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/best_time_reporter.h"
#include "editor/grey_map.h"
#include "tests/support/photo_like.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const TBitmap& Picture() {
    static const TBitmap picture = MakePhotoLike(kWidth, kHeight);
    return picture;
}

// 100 rectangles of assorted sizes and levels over the picture, some past its edges.
std::vector<ZKR_RECT> HundredRectangles() {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> x(-200, kWidth), y(-200, kHeight), side(20, 1500), level(1, 100);
    std::vector<ZKR_RECT> rects;
    for (int i = 0; i < 100; ++i)
        rects.push_back({x(random), y(random), side(random), side(random), level(random)});
    return rects;
}

// Draws the view of picture again and again. The picture is made and the view's memory touched
// before the timing, as in a window's redraws.
void RenderRepeatedly(benchmark::State& state, ViewMode mode, const TBitmap& picture,
                      const std::vector<ZKR_RECT>& rects) {
    const int width = picture.Width(), height = picture.Height();
    TBitmap view;
    view.SetSize(width, height);
    RenderView(ViewMode::Source, picture.ScanLine(0), width, height, 50, rects, view);
    for (auto _ : state) {
        RenderView(mode, picture.ScanLine(0), width, height, 50, rects, view);
        benchmark::DoNotOptimize(view.ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{width} * height * 3);
}

void Render(benchmark::State& state, ViewMode mode) {
    RenderRepeatedly(state, mode, Picture(), HundredRectangles());
}

void BM_Source(benchmark::State& state) {
    Render(state, ViewMode::Source);
}
void BM_SourceAndRectangles(benchmark::State& state) {
    Render(state, ViewMode::SourceAndRectangles);
}
void BM_Rectangles(benchmark::State& state) {
    Render(state, ViewMode::Rectangles);
}

constexpr int kTallWidth = 1000;
constexpr int kTallHeight = 60000;

const TBitmap& TallPicture() {
    static const TBitmap picture = MakePhotoLike(kTallWidth, kTallHeight);
    return picture;
}

// A million one-pixel rectangles at random places and levels, or the first of them alone.
std::vector<ZKR_RECT> ScatteredPixels(std::size_t count) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> x(0, kTallWidth - 1), y(0, kTallHeight - 1), level(1, 100);
    std::vector<ZKR_RECT> rects;
    for (std::size_t i = 0; i < count; ++i)
        rects.push_back({x(random), y(random), 1, 1, level(random)});
    return rects;
}

void RenderTall(benchmark::State& state, ViewMode mode, std::size_t records) {
    RenderRepeatedly(state, mode, TallPicture(), ScatteredPixels(records));
}

void BM_TallSourceAndRectanglesOneRecord(benchmark::State& state) {
    RenderTall(state, ViewMode::SourceAndRectangles, 1);
}
void BM_TallSourceAndRectanglesMillionRecords(benchmark::State& state) {
    RenderTall(state, ViewMode::SourceAndRectangles, 1'000'000);
}
void BM_TallRectanglesOneRecord(benchmark::State& state) {
    RenderTall(state, ViewMode::Rectangles, 1);
}
void BM_TallRectanglesMillionRecords(benchmark::State& state) {
    RenderTall(state, ViewMode::Rectangles, 1'000'000);
}

BENCHMARK(BM_Source)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SourceAndRectangles)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_Rectangles)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_TallSourceAndRectanglesOneRecord)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_TallSourceAndRectanglesMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(BM_TallRectanglesOneRecord)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_TallRectanglesMillionRecords)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("picture", std::to_string(kWidth) + " x " + std::to_string(kHeight));
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("best of the repetitions: Source and rectangles / Source: %.2f (target <= 2)\n",
                reporter.Ratio("BM_SourceAndRectangles", "BM_Source"));
    std::printf("best of the repetitions: Rectangles / Source: %.2f\n",
                reporter.Ratio("BM_Rectangles", "BM_Source"));
    std::printf(
        "best of the repetitions, %i x %i: Source and rectangles, a million records / one record: "
        "%.2f (target <= 3)\n",
        kTallWidth, kTallHeight,
        reporter.Ratio("BM_TallSourceAndRectanglesMillionRecords", "BM_TallSourceAndRectanglesOneRecord"));
    std::printf(
        "best of the repetitions, %i x %i: Rectangles, a million records / one record: %.2f (target <= 3)\n",
        kTallWidth, kTallHeight,
        reporter.Ratio("BM_TallRectanglesMillionRecords", "BM_TallRectanglesOneRecord"));
    return 0;
}
