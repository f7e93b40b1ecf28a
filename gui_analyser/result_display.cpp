// Step M8: the measurement's tables as chart points in the main window and the chart windows,
// and the four values with their grade words in the main window's boxes.
#include <array>

#include "gui_analyser/grades.h"
#include "gui_analyser/unit1.h"
#include "gui_analyser/unit2.h"
#include "gui_analyser/unit4.h"
#include "gui_analyser/unit5.h"
#include "gui_analyser/unit6.h"

namespace {

struct HistogramSeries {
    const std::int32_t* table; // 256 entries
    TColor colour;
};

// Difference charts, series 0 to 8: smallest, largest, mean; each red, green, blue (channel 2, 1, 0).
std::array<HistogramSeries, 9> DifferenceSeries() {
    return {{{minDiffHist[2], 0x0000FF},
             {minDiffHist[1], 0x00FF00},
             {minDiffHist[0], 0xFF0000},
             {maxDiffHist[2], 0x0000C0},
             {maxDiffHist[1], 0x00C000},
             {maxDiffHist[0], 0xC00000},
             {meanDiffHist[2], 0x000080},
             {meanDiffHist[1], 0x008000},
             {meanDiffHist[0], 0x800000}}};
}

// Histogram charts, series 0 to 3.
std::array<HistogramSeries, 4> ColourSeries() {
    return {{{lumHist, 0xFFFFFF}, {redHist, 0x0000FF}, {greenHist, 0x00FF00}, {blueHist, 0xFF0000}}};
}

} // namespace

void ShowResultsInWindows() {
    const auto differences = DifferenceSeries();
    const auto colours = ColourSeries();
    TChart* const diffCharts[] = {Form1->Chart1, Form4->Chart1};
    TChart* const histCharts[] = {Form1->Chart2, Form5->Chart1};
    TChart* const curveCharts[] = {Form1->Chart3, Form6->Chart1};

    for (int i = 0; i < 256; ++i) {
        const double x = i;
        for (TChart* chart : diffCharts) {
            for (int s = 0; s < 9; ++s)
                chart->Series(s)->AddXY(x, differences[s].table[i], u"", differences[s].colour);
        }
        for (TChart* chart : histCharts) {
            for (int s = 0; s < 4; ++s)
                chart->Series(s)->AddXY(x, colours[s].table[i], u"", colours[s].colour);
        }
    }
    for (int l = 0; l <= 100; ++l) {
        for (TChart* chart : curveCharts)
            chart->Series(0)->AddXY(l, contrastCurve[l], u"", 0x0000FF);
    }
    // The contrast point: the raw span on the curve at 80 per cent.
    for (TChart* chart : curveCharts)
        chart->Series(1)->AddXY(80, contrast, u"", 0x00FF00);

    const DisplayValues v = ToDisplayValues(brightness, contrast, noise, sharpness);
    Form1->Edit1->SetText(UnicodeString::FromInt(v.brightness));
    Form1->Edit2->SetText(BrightnessWord(v.brightness));
    Form1->Edit3->SetText(UnicodeString::FromInt(v.contrast));
    Form1->Edit4->SetText(ContrastWord(v.contrast));
    Form1->Edit5->SetText(UnicodeString::FromInt(v.noise));
    Form1->Edit6->SetText(NoiseWord(v.noise));
    Form1->Edit7->SetText(UnicodeString::FromInt(v.sharpness));
    Form1->Edit8->SetText(SharpnessWord(v.sharpness));
}
