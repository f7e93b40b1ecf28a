#include "console_analyser/neighbour_pass.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Byte = std::uint8_t;

// The byte loops are also compiled for the wider vector units of later x86-64 processors; the
// widest the running processor has is chosen when the program starts. Not under the thread
// sanitizer: the choice is made before its runtime is ready, and its check of the chooser crashes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define VECTOR_CLONES
#endif

// The rows a pixel row looks at: above and below are clamped to the picture, so on the first
// and last row they are the row itself.
struct RowView {
    const Byte* above;
    const Byte* row;
    const Byte* below;
    bool hasBelow; // false on the last row: no lower or diagonal difference there
};

// Interior bytes go through loops the compiler turns into vector code; 32-bit lane sums are
// flushed to 64 bits every chunk, well before they could overflow
// (a chunk's sharpness terms stay below 16384 x 3 x 255^2 < 2^32).
constexpr std::size_t kChunk = 16384;

template <bool hasBelow>
[[gnu::always_inline]] inline void interiorSums(const RowView& r, std::size_t begin, std::size_t end,
                                                NeighbourSums& sums) {
    const Byte* __restrict up = r.above;
    const Byte* __restrict row = r.row;
    const Byte* __restrict down = r.below;
    for (std::size_t chunk = begin; chunk < end; chunk += kChunk) {
        const std::size_t stop = std::min(end, chunk + kChunk);
        std::uint32_t noise = 0;
        std::uint32_t sharp = 0;
        for (std::size_t i = chunk; i < stop; ++i) {
            const int around =
                up[i - 3] + up[i] + up[i + 3] + row[i - 3] + row[i + 3] + down[i - 3] + down[i] + down[i + 3];
            const int v = row[i];
            const int d = v - (around >> 3);
            noise += static_cast<std::uint32_t>(d < 0 ? -d : d);
            const int dh = v - row[i + 3];
            std::uint32_t squares = static_cast<std::uint32_t>(dh * dh);
            if constexpr (hasBelow) {
                const int dv = v - down[i];
                const int dd = v - down[i + 3];
                squares += static_cast<std::uint32_t>(dv * dv + dd * dd);
            }
            sharp += squares;
        }
        sums.noiseSum += noise;
        sums.sharpSum += sharp;
    }
}

// One byte with every neighbour clamped: the first and last column (and pictures one pixel wide).
void borderSums(const RowView& r, int width, int x, int c, NeighbourSums& sums) {
    const std::size_t i = static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c);
    const std::size_t left = x > 0 ? i - 3 : i;
    const bool hasRight = x < width - 1;
    const std::size_t right = hasRight ? i + 3 : i;
    const int around = r.above[left] + r.above[i] + r.above[right] + r.row[left] + r.row[right] +
                       r.below[left] + r.below[i] + r.below[right];
    const int v = r.row[i];
    const int d = v - around / 8;
    sums.noiseSum += d < 0 ? -d : d;
    if (hasRight) {
        const int dh = v - r.row[right];
        sums.sharpSum += dh * dh;
    }
    if (r.hasBelow) {
        const int dv = v - r.below[i];
        sums.sharpSum += dv * dv;
        if (hasRight) {
            const int dd = v - r.below[right];
            sums.sharpSum += dd * dd;
        }
    }
}

// The two kinds of row, each built for every vector width.
VECTOR_CLONES void interiorSumsAbove(const RowView& r, std::size_t begin, std::size_t end,
                                     NeighbourSums& sums) {
    interiorSums<true>(r, begin, end, sums);
}
VECTOR_CLONES void interiorSumsLastRow(const RowView& r, std::size_t begin, std::size_t end,
                                       NeighbourSums& sums) {
    interiorSums<false>(r, begin, end, sums);
}

void rowSums(const RowView& r, int width, NeighbourSums& sums) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    if (width > 2) {
        if (r.hasBelow)
            interiorSumsAbove(r, 3, rowBytes - 3, sums);
        else
            interiorSumsLastRow(r, 3, rowBytes - 3, sums);
    }
    for (int c = 0; c < 3; ++c)
        borderSums(r, width, 0, c, sums);
    if (width > 1)
        for (int c = 0; c < 3; ++c)
            borderSums(r, width, width - 1, c, sums);
}

inline Byte absDiff(Byte a, Byte b) {
    return static_cast<Byte>(a > b ? a - b : b - a);
}

// Smallest, largest and truncated mean of the eight differences of the interior bytes of a row,
// kept in bytes (and the sum in 16 bits) so that each vector step covers many bytes.
VECTOR_CLONES void interiorDiffs(const Byte* __restrict up, const Byte* __restrict row,
                                 const Byte* __restrict down, Byte* __restrict smallest,
                                 Byte* __restrict largest, Byte* __restrict mean, std::size_t begin,
                                 std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const Byte v = row[i];
        const Byte d0 = absDiff(v, up[i - 3]), d1 = absDiff(v, up[i]), d2 = absDiff(v, up[i + 3]);
        const Byte d3 = absDiff(v, row[i - 3]), d4 = absDiff(v, row[i + 3]);
        const Byte d5 = absDiff(v, down[i - 3]), d6 = absDiff(v, down[i]), d7 = absDiff(v, down[i + 3]);
        smallest[i] = std::min({d0, d1, d2, d3, d4, d5, d6, d7});
        largest[i] = std::max({d0, d1, d2, d3, d4, d5, d6, d7});
        const unsigned sum = unsigned{d0} + d1 + d2 + d3 + d4 + d5 + d6 + d7;
        mean[i] = static_cast<Byte>(sum >> 3);
    }
}

// The eight absolute differences of every byte of a row, reduced to their smallest, largest
// and truncated mean, then counted. Neighbouring pixels mostly fall on the same counters, so
// even and odd pixels count into separate copies that need not wait for each other's
// increments; the copies are added into the caller's tables at the end.
class DiffCounter {
public:
    DiffCounter(int width) : width_(width), smallest_(RowBytes()), largest_(RowBytes()), mean_(RowBytes()) {}

    void countRow(const RowView& r) {
        const std::size_t bytes = RowBytes();
        if (width_ > 2) interior(r, 3, bytes - 3);
        border(r, 0);
        if (width_ > 1) border(r, width_ - 1);
        for (std::size_t i = 0, x = 0; i < bytes; i += 3, ++x) {
            Counts& counts = copies_[x & 1];
            for (std::size_t c = 0; c < 3; ++c) {
                ++counts.smallest[c][smallest_[i + c]];
                ++counts.largest[c][largest_[i + c]];
                ++counts.mean[c][mean_[i + c]];
            }
        }
    }

    void writeTo(const NeighbourDiffHistograms& tables) const {
        for (int c = 0; c < 3; ++c)
            for (int d = 0; d < 256; ++d) {
                tables.minDiff[c][d] =
                    static_cast<std::int32_t>(copies_[0].smallest[c][d] + copies_[1].smallest[c][d]);
                tables.maxDiff[c][d] =
                    static_cast<std::int32_t>(copies_[0].largest[c][d] + copies_[1].largest[c][d]);
                tables.meanDiff[c][d] =
                    static_cast<std::int32_t>(copies_[0].mean[c][d] + copies_[1].mean[c][d]);
            }
    }

private:
    std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * 3; }

    void interior(const RowView& r, std::size_t begin, std::size_t end) {
        interiorDiffs(r.above, r.row, r.below, smallest_.data(), largest_.data(), mean_.data(), begin, end);
    }

    void border(const RowView& r, int x) {
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c);
            const std::size_t left = x > 0 ? i - 3 : i;
            const std::size_t right = x < width_ - 1 ? i + 3 : i;
            const int v = r.row[i];
            const int n[8] = {r.above[left], r.above[i],    r.above[right], r.row[left],
                              r.row[right],  r.below[left], r.below[i],     r.below[right]};
            int lo = 255, hi = 0, sum = 0;
            for (int k = 0; k < 8; ++k) {
                const int d = v > n[k] ? v - n[k] : n[k] - v;
                lo = std::min(lo, d);
                hi = std::max(hi, d);
                sum += d;
            }
            smallest_[i] = static_cast<Byte>(lo);
            largest_[i] = static_cast<Byte>(hi);
            mean_[i] = static_cast<Byte>(sum / 8);
        }
    }

    struct Counts {
        std::uint32_t smallest[3][256] = {}, largest[3][256] = {}, mean[3][256] = {};
    };

    int width_;
    std::vector<Byte> smallest_, largest_, mean_;
    Counts copies_[2];
};

} // namespace

NeighbourSums neighbourPass(const std::uint8_t* pixels, int width, int height,
                            const NeighbourDiffHistograms* diffs) {
    NeighbourSums sums;
    if (width <= 0 || height <= 0) {
        if (diffs)
            for (auto* table : {diffs->minDiff, diffs->maxDiff, diffs->meanDiff})
                std::memset(table, 0, 3 * 256 * sizeof(std::int32_t));
        return sums;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::unique_ptr<DiffCounter> counter; // only when the tables are asked for
    if (diffs) counter = std::make_unique<DiffCounter>(width);
    for (int y = 0; y < height; ++y) {
        const Byte* row = pixels + static_cast<std::size_t>(y) * rowBytes;
        const RowView r{y > 0 ? row - rowBytes : row, row, y < height - 1 ? row + rowBytes : row,
                        y < height - 1};
        rowSums(r, width, sums);
        if (counter) counter->countRow(r);
    }
    if (counter) counter->writeTo(*diffs);
    return sums;
}

void neighbourRow(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                  bool hasBelow, int width, NeighbourSums& sums) {
    if (width > 0) rowSums(RowView{above, row, below, hasBelow}, width, sums);
}
