#include "bitmap.h"

#include <cstring>
#include <new>
#include <string>
#include <sys/mman.h>
#include <utility>

#include "exception.h"

namespace {

// From this size on the pixels are mapped straight from the kernel, whose fresh pages read as
// zero and take no memory until written; smaller buffers come zeroed from the heap.
constexpr std::size_t kMappedBytes = std::size_t{1} << 20;

std::uint8_t* allocateBlack(std::size_t bytes) {
    if (bytes == 0) return nullptr;
    if (bytes >= kMappedBytes) {
        void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        return static_cast<std::uint8_t*>(mapped);
    }
    return new std::uint8_t[bytes](); // through operator new, which tests may count
}

void freePixels(std::uint8_t* pixels, std::size_t bytes) noexcept {
    if (!pixels) return;
    if (bytes >= kMappedBytes)
        ::munmap(pixels, bytes);
    else
        delete[] pixels;
}

} // namespace

bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
    // Divided rather than multiplied: two sides near 2^31 would overflow the product.
    return width >= 0 && height >= 0 && (width == 0 || height <= kMaxPictureBytes / 3 / width);
}

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_), height_(other.height_), pixels_(allocateBlack(other.bytes_)),
      bytes_(other.bytes_) {
    if (bytes_) std::memcpy(pixels_, other.pixels_, bytes_);
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      pixels_(std::exchange(other.pixels_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) *this = TBitmap(other);
    return *this;
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this != &other) {
        release();
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pixels_ = std::exchange(other.pixels_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

TBitmap::~TBitmap() {
    release();
}

void TBitmap::release() noexcept {
    freePixels(pixels_, bytes_);
    pixels_ = nullptr;
    bytes_ = 0;
    width_ = height_ = 0;
}

void TBitmap::SetSize(int width, int height) {
    if (!PictureSizeAllowed(width, height))
        throw Exception("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is too large (its 24-bit pixels would exceed 2 GiB)");
    // Always fresh memory: a new picture must be black even where the old one had pixels, and
    // writing zeros over a large buffer would cost its whole size before any decoder runs.
    release();
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    pixels_ = allocateBlack(bytes);
    bytes_ = bytes;
    width_ = width;
    height_ = height;
}

void TBitmap::MoveTo(TBitmap& target) {
    target = std::move(*this);
}
