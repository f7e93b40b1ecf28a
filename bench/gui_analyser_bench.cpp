// The window analyser's worker on a 12-megapixel picture, beside the console analyser's
// measurement of the same decoded pixels; and the display of one picture's 6,860 chart points
// with its eight boxes, beside that measurement.
//
// The picture is photo-like, 4000 x 3000 pixels, made in memory: neither side decodes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "console_analyser/measurement.h"
#include "gui_analyser/analyser_windows.h"
#include "gui_analyser/unit1.h"
#include "gui_analyser/unit2.h"
#include "gui_analyser/unit3.h"
#include "gui_analyser/unit4.h"
#include "gui_analyser/unit5.h"
#include "gui_analyser/unit6.h"
#include "gui_analyser/unit7.h"
#include "platform/gui/application.h"
#include "tests/support/photo_like.h"

namespace {

// The windows the display fills, made once, as the program makes them.
void MakeWindows() {
    static std::unique_ptr<TApplication> application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "gui_analyser_bench";
        static char* argv[] = {name, nullptr};
        auto app = std::make_unique<TApplication>(argc, argv);
        CreateAnalyserWindows(*app);
        // The settings file beside the bench stays as it is.
        Form1->OnDestroy = nullptr;
        return app;
    }();
}

const TBitmap& Photo() {
    static const TBitmap photo = MakePhotoLike(4000, 3000);
    return photo;
}

void SetPixelsProcessed(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * Photo().Width() * Photo().Height());
}

// The console analyser's analyze without its decoding: colour count and the whole measurement.
void ConsoleMeasurement(benchmark::State& state) {
    const TBitmap& photo = Photo();
    for (auto _ : state) {
        PhotoInfo info;
        measurePixels(photo.ScanLine(0), photo.Width(), photo.Height(), info);
        benchmark::DoNotOptimize(info.sharpness);
    }
    SetPixelsProcessed(state);
}

// The worker's steps M1 to M7 (its colour count runs on the GUI thread at load time).
void WorkerMeasurement(benchmark::State& state) {
    const TBitmap& photo = Photo();
    for (auto _ : state) {
        MeasurePicture(photo.ScanLine(0), photo.Width(), photo.Height());
        benchmark::DoNotOptimize(sharpness);
    }
    SetPixelsProcessed(state);
}

// Step M8 for the measured picture: 6,860 points added to the series of four windows, the
// charts drawn from them as the next turn of the message loop does, and the eight boxes.
void Display(benchmark::State& state) {
    MakeWindows();
    const TBitmap& photo = Photo();
    MeasurePicture(photo.ScanLine(0), photo.Width(), photo.Height());
    TChart* const charts[] = {Form1->Chart1, Form1->Chart2, Form1->Chart3,
                              Form4->Chart1, Form5->Chart1, Form6->Chart1};
    for (auto _ : state) {
        state.PauseTiming();
        for (TChart* chart : charts) {
            for (int i = 0; i < chart->SeriesCount(); ++i)
                chart->Series(i)->Clear();
            chart->Flush();
        }
        state.ResumeTiming();
        ShowResultsInWindows();
        for (TChart* chart : charts)
            chart->Flush();
    }
}

BENCHMARK(ConsoleMeasurement)->Unit(benchmark::kMillisecond);
BENCHMARK(WorkerMeasurement)->Unit(benchmark::kMillisecond);
BENCHMARK(Display)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
