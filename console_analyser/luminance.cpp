#include "console_analyser/luminance.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The constants of the evaluation: the extended value nearest 1/255, the doubles nearest the
// weights and exponents.
constexpr long double kReciprocal255 = 1.0L / 255.0L;
constexpr double kGamma = 2.2;
constexpr double kInverseGamma = 0.45454545454545453;
constexpr double kRedWeight = 0.21;
constexpr double kGreenWeight = 0.72;
constexpr double kBlueWeight = 0.07;

double channelFraction(int byte) { return static_cast<double>(byte * kReciprocal255); }

// One weighted term, the product kept in extended precision.
long double weightedTerm(double weight, int byte) {
    return static_cast<long double>(weight) * static_cast<long double>(std::pow(channelFraction(byte), kGamma));
}

// The bin of a weighted sum S once it has been rounded to a double.
int binOfSum(double sum) {
    const double y = std::pow(sum, kInverseGamma);
    return static_cast<int>(static_cast<long double>(y) * 255);
}

// S is cut into kCells equal cells of [0, 1]; no two bin thresholds are closer than one cell,
// so within a cell the bin is the cell's lowest bin, plus one from the threshold on.
constexpr int kCellBits = 18;
constexpr int kCells = 1 << kCellBits;

// How far the all-double sum may stray from the extended one: three roundings to a double of
// values below 1 and two roundings of the extended sum, far below this margin.
constexpr double kSumMargin = 0x1p-40;

struct Tables {
    // Weighted terms by byte value, exactly as the evaluation forms them ...
    std::array<long double, 256> redTerm, greenTerm, blueTerm;
    // ... and rounded to doubles for the quick estimate.
    std::array<double, 256> redTermD, greenTermD, blueTermD;
    // threshold[k]: the smallest double S whose bin is k or more; threshold[256] is infinity.
    std::array<double, 257> threshold;
    std::array<std::uint8_t, kCells + 1> cellLowBin;

    Tables() {
        for (int v = 0; v < 256; ++v) {
            redTerm[v] = weightedTerm(kRedWeight, v);
            greenTerm[v] = weightedTerm(kGreenWeight, v);
            blueTerm[v] = weightedTerm(kBlueWeight, v);
            redTermD[v] = static_cast<double>(redTerm[v]);
            greenTermD[v] = static_cast<double>(greenTerm[v]);
            blueTermD[v] = static_cast<double>(blueTerm[v]);
        }
        threshold[0] = 0.0;
        for (int k = 1; k < 256; ++k) threshold[k] = smallestSumWithBin(k);
        threshold[256] = std::numeric_limits<double>::infinity();
        int bin = 0;
        for (int cell = 0; cell <= kCells; ++cell) {
            const double start = static_cast<double>(cell) / kCells;
            while (threshold[bin + 1] <= start) ++bin;
            cellLowBin[cell] = static_cast<std::uint8_t>(bin);
        }
    }

    // Bisection over the ordered bit patterns of the non-negative doubles up to 1.
    static double smallestSumWithBin(int k) {
        std::uint64_t low = 0;                              // bin below k
        std::uint64_t high = std::bit_cast<std::uint64_t>(1.0); // bin 255, at least k
        while (high - low > 1) {
            const std::uint64_t middle = low + (high - low) / 2;
            if (binOfSum(std::bit_cast<double>(middle)) >= k) high = middle;
            else low = middle;
        }
        return std::bit_cast<double>(high);
    }

    int binOf(double sum) const {
        const int low = cellLowBin[static_cast<std::size_t>(sum * kCells)];
        return low + (sum >= threshold[static_cast<std::size_t>(low) + 1]);
    }

    double exactSum(int blue, int green, int red) const {
        long double sum = redTerm[red];
        sum = sum + greenTerm[green];
        sum = sum + blueTerm[blue];
        return static_cast<double>(sum);
    }

    int bin(int blue, int green, int red) const {
        const double estimate = (redTermD[red] + greenTermD[green]) + blueTermD[blue];
        const int bin = binOf(estimate);
        // Close to a threshold only the extended sum can tell the side; greys always land
        // there, because the three weights add up to just below 1.
        if (estimate - threshold[bin] < kSumMargin || threshold[bin + 1] - estimate < kSumMargin)
            return binOf(exactSum(blue, green, red));
        return bin;
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

template <bool withChannels>
void countPixels(const std::uint8_t* pixels, std::int64_t pixelCount, std::int32_t* lumHist,
                 const ChannelHistograms* channels) {
    const Tables& t = tables();
    // Four interleaved histograms, so that runs of pixels in one bin do not wait on each
    // other's increments.
    std::uint32_t partial[4][256] = {};
    const std::size_t count = static_cast<std::size_t>(pixelCount);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = pixels + 3 * i;
        ++partial[i & 3][t.bin(p[0], p[1], p[2])];
        if constexpr (withChannels) {
            ++channels->blue[p[0]];
            ++channels->green[p[1]];
            ++channels->red[p[2]];
        }
    }
    for (int k = 0; k < 256; ++k)
        lumHist[k] = static_cast<std::int32_t>(partial[0][k] + partial[1][k] + partial[2][k] + partial[3][k]);
}

} // namespace

int luminanceBinDirect(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    long double sum = weightedTerm(kRedWeight, red);
    sum = sum + weightedTerm(kGreenWeight, green);
    sum = sum + weightedTerm(kBlueWeight, blue);
    return binOfSum(static_cast<double>(sum));
}

int luminanceBin(std::uint8_t blue, std::uint8_t green, std::uint8_t red) { return tables().bin(blue, green, red); }

void luminancePass(const std::uint8_t* pixels, std::int64_t pixelCount, std::int32_t* lumHist,
                   const ChannelHistograms* channels) {
    if (!channels) return countPixels<false>(pixels, pixelCount, lumHist, nullptr);
    for (std::int32_t* h : {channels->blue, channels->green, channels->red}) std::memset(h, 0, 256 * sizeof(std::int32_t));
    countPixels<true>(pixels, pixelCount, lumHist, channels);
}
