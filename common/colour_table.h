#pragma once
// The table behind countColors: one 32-bit counter for each of the 2^24 colour keys (first byte
// x 65536 + second byte x 256 + third byte), obtained fresh from the kernel for every picture and
// released with the object, so nothing of one picture's counts survives into the next. Pixels
// may be added a band of rows at a time, while the rows are still in the cache.

#include <cstddef>
#include <cstdint>

class ColourTable {
public:
    // A table for a picture of pixelCount pixels. With listColours it also keeps every colour
    // key in the order of its first pixel, so that the colours can be gone through without
    // scanning the 2^24 counters. Throws std::bad_alloc when the system cannot supply it.
    ColourTable(std::int64_t pixelCount, bool listColours);
    ~ColourTable();
    ColourTable(const ColourTable&) = delete;
    ColourTable& operator=(const ColourTable&) = delete;

    // Counts pixelCount pixels of three bytes each. Throws std::length_error when the pixels
    // added in all would exceed the picture's pixel count.
    void add(const std::uint8_t* pixels, std::size_t pixelCount);

    // The number of distinct colours among the pixels added so far.
    std::size_t distinct() const { return distinct_; }

    // With listColours: the distinct() keys seen so far, in the order of first appearance.
    const std::uint32_t* colours() const { return colours_; }

    // How many of the pixels added so far have the colour key.
    std::uint32_t countOf(std::uint32_t key) const { return counters_[key]; }
    // Asks the processor for the counter of a key that countOf will read soon.
    void prefetchCount(std::uint32_t key) const { __builtin_prefetch(counters_ + key); }

private:
    std::uint32_t* counters_ = nullptr;
    std::uint32_t* colours_ = nullptr;
    std::size_t coloursBytes_ = 0;
    std::size_t pixelsLeft_ = 0;
    std::size_t distinct_ = 0;
    bool hugePages_ = false;
};
