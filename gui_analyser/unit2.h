#pragma once
// Unit2: the analysis thread AnalyzePicture and the tables of its last measurement.

#include <cstdint>

#include "platform/gui/thread.h"

// Results of the last measurement (channel index 0 blue, 1 green, 2 red). Only the thread
// writes them, only while SIGNAL is raised; the display reads them on the GUI thread meanwhile.
extern std::int32_t minDiffHist[3][256];
extern std::int32_t maxDiffHist[3][256];
extern std::int32_t meanDiffHist[3][256];
extern std::int32_t redHist[256];
extern std::int32_t greenHist[256];
extern std::int32_t blueHist[256];
extern std::int32_t lumHist[256];
extern std::int32_t contrastCurve[101];
extern std::int32_t brightness; // mean luminance bin - 128
extern std::int32_t contrast;   // narrowest run of bins holding 80 % of the pixels, 0..255
extern std::int32_t noise;      // noise sum / pixel count
extern std::int32_t sharpness;  // 0..100

// Steps M1 to M7: measures a width x height buffer (at least one pixel) into the tables above.
void MeasurePicture(const std::uint8_t* pixels, int width, int height);

// Step M8: plots the tables into the main window's charts and the chart windows and writes the
// eight boxes. GUI thread only.
void ShowResultsInWindows();

class AnalyzePicture : public TThread {
public:
    explicit AnalyzePicture(bool CreateSuspended) : TThread(CreateSuspended) {}
    void showResults();

protected:
    // Polls SIGNAL every 100 ms; a raised flag is a picture to measure and show. Ends when the
    // application stops its threads at exit.
    void Execute() override;
};
