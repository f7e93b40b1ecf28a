// The editor's view of a 12-megapixel picture: "Source and rectangles" with 100 rectangles, and
// "Rectangles", against "Source" (the plain copy of the picture into the view's bitmap). Prints
// the ratios after the timings.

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

void Render(benchmark::State& state, ViewMode mode) {
    const std::vector<ZKR_RECT> rects = HundredRectangles();
    TBitmap view;
    view.SetSize(kWidth, kHeight);
    for (auto _ : state) {
        RenderView(mode, Picture().ScanLine(0), kWidth, kHeight, 90, rects, view);
        benchmark::DoNotOptimize(view.ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kWidth} * kHeight * 3);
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

BENCHMARK(BM_Source)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_SourceAndRectangles)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_Rectangles)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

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
    return 0;
}
