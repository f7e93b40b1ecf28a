#pragma once
// The luminance of a pixel and the passes that count pixels by it.
//
// The luminance bin of a colour is fixed by one evaluation (luminanceBinDirect): each byte
// times the extended-precision reciprocal of 255 rounded to a double, the weighted sum
// 0.21 R^2.2 + 0.72 G^2.2 + 0.07 B^2.2 formed in extended precision and rounded to a double,
// raised to 1/2.2, times 255 and truncated. luminanceBin gives the same bin for every one of
// the 2^24 colours without calling the power function (the test suite checks all of them).

#include <cstdint>

class ColourTable;

// The bin 0..255 of one colour by the evaluation above; slow (four power functions).
int luminanceBinDirect(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

// The same bin from tables built once per process.
int luminanceBin(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

// Per-channel histograms that the luminance pass can fill beside the luminance one; all three
// are given or none.
struct ChannelHistograms {
    std::int32_t* blue = nullptr;  // 256 entries: pixels by their blue byte
    std::int32_t* green = nullptr; // 256 entries
    std::int32_t* red = nullptr;   // 256 entries
};

// Sets lumHist (256 entries) to the number of pixels of each luminance bin, over the
// pixelCount pixels (blue, green, red bytes each) at pixels; with channels, also sets the
// channel histograms it names. Every histogram given ends holding pixelCount entries.
void luminancePass(const std::uint8_t* pixels, std::int64_t pixelCount, std::int32_t* lumHist,
                   const ChannelHistograms* channels = nullptr);

// Sets lumHist (256 entries) from the colours a table has counted, each colour's count added to
// its bin: the histogram luminancePass gives over the same pixels, at the cost of one bin a
// colour rather than one a pixel. The table must list its colours.
void luminanceOfColours(const ColourTable& table, std::int32_t* lumHist);
