#pragma once
// TBitmap: a picture held in memory, always 24 bits a pixel (blue, green, red), rows top to
// bottom. Scan lines carry no padding, so ScanLine(y + 1) == ScanLine(y) + Width() * 3.
// A large picture's pixels are a fresh anonymous mapping: black without being written, so a
// decoder that fails early leaves the pages it never reached untouched (they cost no memory).

#include <cstddef>
#include <cstdint>

#include "unicode_string.h"

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// The largest picture the system takes: its 24-bit pixels must fit in 2^31 - 1 bytes.
constexpr std::int64_t kMaxPictureBytes = 0x7FFFFFFF;

// True when a width x height picture is non-empty and its 24-bit buffer stays within kMaxPictureBytes.
bool PictureSizeAllowed(std::int64_t width, std::int64_t height);

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(const TBitmap& other);
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Only 24-bit storage exists; asking for any format keeps the pixels as they are.
    TPixelFormat PixelFormat() const { return pf24bit; }
    void SetPixelFormat(TPixelFormat) {}

    // Resizes to width x height (0 x 0 allowed) with every pixel black, in fresh memory that
    // nothing has written yet. Throws Exception when either side is negative or the buffer
    // would exceed kMaxPictureBytes, std::bad_alloc when memory runs out.
    void SetSize(int width, int height);

    std::uint8_t* ScanLine(int row) { return pixels_ + static_cast<std::size_t>(row) * RowBytes(); }
    const std::uint8_t* ScanLine(int row) const {
        return pixels_ + static_cast<std::size_t>(row) * RowBytes();
    }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * 3; }

    // A copy of another bitmap's size and pixels.
    void Assign(const TBitmap& other) { *this = other; }

    // Decodes a BMP file. Throws Exception naming the file and the reason on any fault.
    void LoadFromFile(const UnicodeString& fileName);

    // Gives up the pixels to another bitmap without copying them (this one becomes 0 x 0).
    void MoveTo(TBitmap& target);

private:
    void release() noexcept;

    int width_ = 0;
    int height_ = 0;
    std::uint8_t* pixels_ = nullptr;
    std::size_t bytes_ = 0; // of pixels_; also tells how they were obtained (see bitmap.cpp)
};
