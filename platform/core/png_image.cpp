// PNG decoding: libpng converts every colour type and depth to 8-bit blue-green-red and writes
// each row straight into the bitmap; interlaced pictures are filled in place pass by pass.
#include "png_image.h"

#include <cstring>
#include <string>

#include <png.h>

#include "exception.h"
#include "picture_file.h"
#include "picture_readers.h"

namespace {

// Deflate's best case is 258 bytes from a 2-bit code, 1032 to 1: a file shorter than the
// pixel data divided by that cannot hold the picture its header claims.
constexpr std::int64_t kMaxDeflateRatio = 1032;

struct PngIo {
    std::FILE* file;
    char message[512];
};

void onError(png_structp png, png_const_charp message) {
    auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
    std::snprintf(io->message, sizeof io->message, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {} // ancillary trouble: the pixels are still sound

void readData(png_structp png, png_bytep data, std::size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, io->file) != length) png_error(png, "unexpected end of file");
}

class PngReadHandle {
public:
    PngReadHandle() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~PngReadHandle() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReadHandle(const PngReadHandle&) = delete;
    PngReadHandle& operator=(const PngReadHandle&) = delete;
    bool ok() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

struct PngLayout {
    png_uint_32 width;
    png_uint_32 height;
    int sourceBitsPerPixel;
    int passes;
    int outputChannels;
    std::size_t outputRowBytes;
};

// Guard functions: only trivially destructible locals between setjmp and the libpng calls.
bool readHeaderGuarded(png_structp png, png_infop info, PngLayout* layout) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    layout->sourceBitsPerPixel = png_get_bit_depth(png, info) * png_get_channels(png, info);
    return true;
}

// Only after the size checks: png_read_update_info allocates row buffers as wide as the picture.
bool setUpConversionGuarded(png_structp png, png_infop info, PngLayout* layout) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int bitDepth = png_get_bit_depth(png, info), colourType = png_get_color_type(png, info);
    if (bitDepth == 16) png_set_strip_16(png); // keeps the high byte
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Alpha (a channel, or tRNS turned into one by the palette expansion) is dropped, never
    // composited: the colour stored under it is what the picture holds.
    png_set_strip_alpha(png);
    png_set_bgr(png);
    layout->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    layout->outputChannels = png_get_channels(png, info);
    layout->outputRowBytes = png_get_rowbytes(png, info);
    return true;
}

bool readRowsGuarded(png_structp png, std::uint8_t* firstRow, std::size_t stride, png_uint_32 height,
                     int passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    // For an interlaced picture each pass writes only its own pixels into the rows, so the
    // bitmap itself collects the passes.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, firstRow + y * stride, nullptr);
    return true;
}

} // namespace

void ReadPng(std::FILE* file, std::int64_t size, const UnicodeString& name, TBitmap& picture) {
    PngReadHandle handle;
    if (!handle.ok()) ThrowFileError(name, "libpng cannot start (out of memory)");
    PngIo io{file, {}};
    png_set_error_fn(handle.png(), &io, onError, onWarning);
    png_set_read_fn(handle.png(), &io, readData);
    // Our own size limit governs, not libpng's default of a million pixels a side.
    png_set_user_limits(handle.png(), 0x7fffffff, 0x7fffffff);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Lets the fuzzer past the checksums into the parts of the file that matter.
    png_set_crc_action(handle.png(), PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif

    PngLayout layout{};
    if (!readHeaderGuarded(handle.png(), handle.info(), &layout)) ThrowFileError(name, io.message);
    const std::int64_t width = layout.width, height = layout.height;
    RequirePictureSizeAllowed(name, width, height);
    if (width * height * layout.sourceBitsPerPixel / 8 > size * kMaxDeflateRatio)
        ThrowFileError(name, "the file (" + std::to_string(size) + " bytes) is too short for a " +
                                 std::to_string(width) + " x " + std::to_string(height) + " PNG picture");
    if (!setUpConversionGuarded(handle.png(), handle.info(), &layout)) ThrowFileError(name, io.message);
    if (layout.outputChannels != 3 || layout.outputRowBytes != static_cast<std::size_t>(width) * 3)
        ThrowFileError(name, "libpng cannot convert this picture to 24-bit colour");
    AllocatePicture(picture, name, width, height);
    if (!readRowsGuarded(handle.png(), picture.ScanLine(0), picture.RowBytes(), layout.height, layout.passes))
        ThrowFileError(name, io.message);
}

void TPngImage::LoadFromFile(const UnicodeString& fileName) {
    bitmap_ = TBitmap();
    try {
        OpenedPicture opened = OpenPictureFile(fileName);
        ReadPng(opened.file.get(), opened.size, fileName, bitmap_);
    } catch (...) {
        bitmap_ = TBitmap();
        throw;
    }
}
