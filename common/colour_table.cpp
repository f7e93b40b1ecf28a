#include "common/colour_table.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/core/fresh_pages.h"

namespace {

constexpr std::size_t kColourKeys = std::size_t{1} << 24;
constexpr std::size_t kTableBytes = kColourKeys * sizeof(std::uint32_t);

// A photograph's colours touch nearly every part of the table, where 32 huge pages cost far
// less than thousands of small page faults; a small picture touches a few small pages, where a
// huge page each would mean zeroing up to 64 MiB for nothing.
constexpr std::int64_t kHugePagesFromPixels = std::int64_t{1} << 16;

constexpr std::uint32_t keyAt(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// The same key from one four-byte load; reads the byte after the pixel.
inline std::uint32_t keyReadingOneMore(const std::uint8_t* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return __builtin_bswap32(word) >> 8;
}

// Counters are mostly far apart in the table, so the loop asks for the counter of the pixel
// kPrefetchPixels ahead while it counts this one, rather than wait for each in turn.
constexpr std::size_t kPrefetchPixels = 48;

// The counting loop over pixels [begin, end); a counter that leaves 0 is a colour seen for the
// first time. With a list, every key is written at the list's end and the end moves on only for
// a new colour, which keeps the loop free of branches (the list has room for one key more than
// it can hold). The main part reads each key with one load and asks for the counter ahead; it
// stops early enough that neither reaches past the pixels.
template <bool listColours, bool main>
std::size_t countPixels(const std::uint8_t* begin, const std::uint8_t* end, std::uint32_t* counters,
                        std::uint32_t* colours, std::size_t distinct) {
    for (const std::uint8_t* p = begin; p != end; p += 3) {
        if constexpr (main) __builtin_prefetch(counters + keyReadingOneMore(p + kPrefetchPixels * 3), 1);
        const std::uint32_t key = main ? keyReadingOneMore(p) : keyAt(p);
        const bool first = counters[key]++ == 0;
        if constexpr (listColours) colours[distinct] = key;
        distinct += first;
    }
    return distinct;
}

template <bool listColours>
std::size_t countPixels(const std::uint8_t* pixels, std::size_t pixelCount, std::uint32_t* counters,
                        std::uint32_t* colours, std::size_t distinct) {
    constexpr std::size_t kTailPixels = kPrefetchPixels + 1;
    const std::uint8_t* const end = pixels + pixelCount * 3;
    const std::uint8_t* const tail = pixelCount > kTailPixels ? end - kTailPixels * 3 : pixels;
    distinct = countPixels<listColours, true>(pixels, tail, counters, colours, distinct);
    return countPixels<listColours, false>(tail, end, counters, colours, distinct);
}

} // namespace

ColourTable::ColourTable(std::int64_t pixelCount, bool listColours)
    : pixelsLeft_(static_cast<std::size_t>(std::max<std::int64_t>(pixelCount, 0))),
      hugePages_(pixelCount >= kHugePagesFromPixels) {
    counters_ = static_cast<std::uint32_t*>(MapFreshPages(kTableBytes, hugePages_));
    if (!listColours) return;
    coloursBytes_ = (std::min(pixelsLeft_, kColourKeys) + 1) * sizeof(std::uint32_t);
    try {
        colours_ = static_cast<std::uint32_t*>(MapFreshPages(coloursBytes_, hugePages_));
    } catch (...) {
        UnmapFreshPages(counters_, kTableBytes);
        throw;
    }
}

ColourTable::~ColourTable() {
    UnmapFreshPages(colours_, coloursBytes_);
    UnmapFreshPages(counters_, kTableBytes);
}

void ColourTable::add(const std::uint8_t* pixels, std::size_t pixelCount) {
    if (pixelCount > pixelsLeft_) throw std::length_error("more pixels than the picture holds");
    pixelsLeft_ -= pixelCount;
    distinct_ = colours_ ? countPixels<true>(pixels, pixelCount, counters_, colours_, distinct_)
                         : countPixels<false>(pixels, pixelCount, counters_, nullptr, distinct_);
}
