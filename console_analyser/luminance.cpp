#include "console_analyser/luminance.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/colour_table.h"

namespace {

// The constants of the evaluation: the extended value nearest 1/255, the doubles nearest the
// weights and exponents.
constexpr long double kReciprocal255 = 1.0L / 255.0L;
constexpr double kGamma = 2.2;
constexpr double kInverseGamma = 0.45454545454545453;
constexpr double kRedWeight = 0.21;
constexpr double kGreenWeight = 0.72;
constexpr double kBlueWeight = 0.07;

double channelFraction(int byte) {
    return static_cast<double>(byte * kReciprocal255);
}

// One weighted term, the product kept in extended precision.
long double weightedTerm(double weight, int byte) {
    return static_cast<long double>(weight) *
           static_cast<long double>(std::pow(channelFraction(byte), kGamma));
}

// The bin of a weighted sum S once it has been rounded to a double.
int binOfSum(double sum) {
    const double y = std::pow(sum, kInverseGamma);
    return static_cast<int>(static_cast<long double>(y) * 255);
}

// The quick estimate works in fixed point: S x 2^31 as an unsigned 32-bit number, summed from
// per-byte terms that are each rounded to the nearest unit. Its distance from the exact sum is
// below 2 units, so wherever it lies more than kMargin units from every bin threshold it falls
// on the same side of each as the exact sum does; closer than that, the exact sum decides.
constexpr double kUnitsPerOne = 2147483648.0; // 2^31
constexpr std::uint32_t kMargin = 4;

// The estimate's range is cut into cells of 2^14 units (about 7.6e-6 of S). The closest two
// thresholds lie more than a cell apart, so a cell holds at most one: its entry keeps the bin
// at its start (bits 16..23) and the threshold's offset inside it (bits 0..15; kCellUnits when
// it holds none). Should a cell ever hold two, bit 24 sends its pixels to the exact sum.
constexpr int kCellShift = 14;
constexpr std::uint32_t kCellUnits = 1u << kCellShift;
constexpr std::size_t kCells = (std::size_t{1} << (31 - kCellShift)) + 2;

struct Tables {
    // Weighted terms by byte value, exactly as the evaluation forms them ...
    std::array<long double, 256> redTerm, greenTerm, blueTerm;
    // ... and in fixed point for the estimate.
    std::array<std::uint32_t, 256> redUnits, greenUnits, blueUnits;
    // threshold[k]: the smallest double S whose bin is k or more; threshold[256] is infinity.
    std::array<double, 257> threshold;
    std::array<std::uint32_t, kCells> cell;
    // Greys sit right at a threshold (the weights add up to just below 1): their bins, exactly.
    std::array<std::uint8_t, 256> greyBin;

    Tables() {
        for (int v = 0; v < 256; ++v) {
            redTerm[v] = weightedTerm(kRedWeight, v);
            greenTerm[v] = weightedTerm(kGreenWeight, v);
            blueTerm[v] = weightedTerm(kBlueWeight, v);
            redUnits[v] = toUnits(redTerm[v]);
            greenUnits[v] = toUnits(greenTerm[v]);
            blueUnits[v] = toUnits(blueTerm[v]);
        }
        threshold[0] = 0.0;
        for (int k = 1; k < 256; ++k)
            threshold[k] = smallestSumWithBin(k);
        threshold[256] = std::numeric_limits<double>::infinity();
        int bin = 0;
        for (std::size_t c = 0; c < kCells; ++c) {
            const double start = static_cast<double>(c << kCellShift);
            const double end = start + kCellUnits;
            while (threshold[bin + 1] * kUnitsPerOne <= start)
                ++bin;
            std::uint32_t offset = kCellUnits;
            const double next = threshold[bin + 1] * kUnitsPerOne;
            if (next < end) offset = static_cast<std::uint32_t>(std::ceil(next - start));
            const bool crowded =
                bin < 255 && threshold[bin + 2] * kUnitsPerOne < end; // bin 255 has no next threshold
            cell[c] =
                static_cast<std::uint32_t>(crowded) << 24 | static_cast<std::uint32_t>(bin) << 16 | offset;
        }
        for (int v = 0; v < 256; ++v)
            greyBin[v] = static_cast<std::uint8_t>(binOfExactSum(v, v, v));
    }

    static std::uint32_t toUnits(long double term) {
        return static_cast<std::uint32_t>(std::llround(static_cast<double>(term) * kUnitsPerOne));
    }

    // Bisection over the ordered bit patterns of the non-negative doubles up to 1.
    static double smallestSumWithBin(int k) {
        std::uint64_t low = 0;                                  // bin below k
        std::uint64_t high = std::bit_cast<std::uint64_t>(1.0); // bin 255, at least k
        while (high - low > 1) {
            const std::uint64_t middle = low + (high - low) / 2;
            if (binOfSum(std::bit_cast<double>(middle)) >= k)
                high = middle;
            else
                low = middle;
        }
        return std::bit_cast<double>(high);
    }

    int binOfExactSum(int blue, int green, int red) const {
        long double sum = redTerm[red];
        sum = sum + greenTerm[green];
        sum = sum + blueTerm[blue];
        const double s = static_cast<double>(sum);
        return static_cast<int>(std::upper_bound(threshold.begin() + 1, threshold.end(), s) -
                                threshold.begin()) -
               1;
    }

    int exactBin(int blue, int green, int red) const {
        if (blue == green && green == red) return greyBin[blue];
        return binOfExactSum(blue, green, red);
    }

    // The estimate's bin, or -1 when the estimate is too close to a threshold to tell.
    int quickBin(int blue, int green, int red) const {
        const std::uint32_t units = redUnits[red] + greenUnits[green] + blueUnits[blue];
        const std::uint32_t entry = cell[units >> kCellShift];
        const std::uint32_t offset = units & (kCellUnits - 1);
        const std::uint32_t inside = entry & 0xFFFF;
        const int bin = static_cast<int>((entry >> 16) & 0xFF) + (offset >= inside);
        // Unsigned wrap-around turns both distance checks into one comparison each.
        const bool nearInside = offset + kMargin - inside <= 2 * kMargin;
        const bool nearEdge = offset - kMargin >= kCellUnits - 2 * kMargin;
        return nearInside || nearEdge || (entry >> 24) ? -1 : bin;
    }

    int bin(int blue, int green, int red) const {
        const int quick = quickBin(blue, green, red);
        return quick >= 0 ? quick : exactBin(blue, green, red);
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

int luminanceBin(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    return tables().bin(blue, green, red);
}

void luminancePass(const std::uint8_t* pixels, std::int64_t pixelCount, std::int32_t* lumHist,
                   const ChannelHistograms* channels) {
    if (!channels) return countPixels<false>(pixels, pixelCount, lumHist, nullptr);
    for (std::int32_t* h : {channels->blue, channels->green, channels->red})
        std::memset(h, 0, 256 * sizeof(std::int32_t));
    countPixels<true>(pixels, pixelCount, lumHist, channels);
}

void luminanceOfColours(const ColourTable& table, std::int32_t* lumHist) {
    const Tables& t = tables();
    std::uint32_t sums[256] = {};
    const std::uint32_t* colours = table.colours();
    const std::size_t count = table.distinct();
    // The counters lie far apart in the table: each is asked for a few colours ahead.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) table.prefetchCount(colours[i + kAhead]);
        const std::uint32_t key = colours[i];
        sums[t.bin(key >> 16, key >> 8 & 0xFF, key & 0xFF)] += table.countOf(key);
    }
    for (int k = 0; k < 256; ++k)
        lumHist[k] = static_cast<std::int32_t>(sums[k]);
}
