#include "gui_analyser/unit2.h"

#include <optional>
#include <system_error>
#include <thread>

#include "console_analyser/histogram_span.h"
#include "console_analyser/luminance.h"
#include "console_analyser/neighbour_pass.h"
#include "console_analyser/quality_figures.h"
#include "gui_analyser/unit1.h"

std::int32_t minDiffHist[3][256];
std::int32_t maxDiffHist[3][256];
std::int32_t meanDiffHist[3][256];
std::int32_t redHist[256];
std::int32_t greenHist[256];
std::int32_t blueHist[256];
std::int32_t lumHist[256];
std::int32_t contrastCurve[101];
std::int32_t brightness;
std::int32_t contrast;
std::int32_t noise;
std::int32_t sharpness;

void MeasurePicture(const std::uint8_t* pixels, int width, int height) {
    const std::int64_t pixelCount = static_cast<std::int64_t>(width) * height;
    // M3: the luminance pass, with the three channel histograms beside it. It reads what the
    // neighbour pass reads and writes other tables, so it runs beside it on a second core; the
    // figures are the same as one after the other.
    const ChannelHistograms channels{blueHist, greenHist, redHist};
    const auto luminance = [&] { luminancePass(pixels, pixelCount, lumHist, &channels); };
    std::optional<std::thread> beside;
    try {
        beside.emplace(luminance);
    } catch (const std::system_error&) {
        // No second thread to be had: the pass runs after the neighbour pass instead.
    }
    // M1, M2: the shared neighbour pass, with the difference histograms filled in the same walk.
    const NeighbourDiffHistograms diffs{minDiffHist, maxDiffHist, meanDiffHist};
    const NeighbourSums sums = neighbourPass(pixels, width, height, &diffs);
    if (beside) {
        beside->join();
    } else {
        luminance();
    }
    // M4
    brightness = meanLuminanceOffset(lumHist, pixelCount);
    // M5
    contrastCurve[0] = 0;
    for (int l = 1; l <= 100; ++l)
        contrastCurve[l] = histogramSpan(lumHist, pixelCount, l);
    contrast = contrastCurve[80];
    // M6: the window analyser divides by the pixel count first; the display does the rest.
    noise = static_cast<std::int32_t>(sums.noiseSum / pixelCount);
    // M7
    sharpness = sharpnessPercent(sums.sharpSum, pixelCount);
}

void AnalyzePicture::Execute() {
    while (!Terminated()) {
        if (!SIGNAL.load(std::memory_order_acquire)) {
            Sleep(100);
            continue;
        }
        MeasurePicture(BUF.get(), WIDTH, HEIGHT);
        // M8: the windows are filled on the GUI thread while this thread waits.
        Synchronize([this] { showResults(); });
        // M9: only now may the loader replace the buffer and empty the charts.
        SIGNAL.store(false, std::memory_order_release);
    }
}

void AnalyzePicture::showResults() {
    ShowResultsInWindows();
}
