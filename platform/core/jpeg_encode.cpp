// JPEG encoding: the bitmap's rows go to libjpeg a batch at a time; the compressed bytes leave
// through a 64 KiB buffer into the caller's stream or vector.
#include <algorithm>
#include <string>
#include <vector>

#include "exception.h"
#include "file_stream.h"
#include "jpeg_glue.h"
#include "jpeg_image.h"

namespace {

// The rows array in encodeGuarded has this many entries, so count never exceeds it.
constexpr JDIMENSION kRowsPerCall = 16;

// An exception from WriteBuffer is caught in the destination's flush and rethrown after the guard
// has returned.
void writeStream(void* context, const std::uint8_t* bytes, std::size_t count) {
    static_cast<TStream*>(context)->WriteBuffer(bytes, count);
}

struct EncodeSource {
    const std::uint8_t* pixels;
    std::size_t stride;
    JDIMENSION width;
    JDIMENSION height;
    int quality;
};

// All of the compression runs in this one guard, so a libjpeg error or a failed write returns
// false, possibly after earlier 64 KiB chunks were already written.
bool encodeGuarded(jpeg_compress_struct* codec, JpegErrorManager* errors, const EncodeSource* source) {
    if (setjmp(errors->jump)) return false;
    StartJpegCompress(codec, source->width, source->height, source->quality);
    JSAMPROW rows[kRowsPerCall];
    while (codec->next_scanline < codec->image_height) {
        const JDIMENSION first = codec->next_scanline;
        // For example, 40 rows go as 16, 16 and 8.
        const JDIMENSION count = std::min(kRowsPerCall, codec->image_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] =
                const_cast<JSAMPROW>(source->pixels + static_cast<std::size_t>(first + i) * source->stride);
        jpeg_write_scanlines(codec, rows, count);
    }
    jpeg_finish_compress(codec);
    return true;
}

void encode(const TBitmap& picture, int quality, JpegWriteFunction write, void* context,
            const std::string& targetName) {
    if (picture.Width() <= 0 || picture.Height() <= 0)
        throw Exception(targetName + ": there is no picture to encode");
    JpegCompressor encoder(targetName.c_str());
    JpegPushDestination destination(encoder.codec, write, context);
    const EncodeSource source{picture.ScanLine(0), picture.RowBytes(),
                              static_cast<JDIMENSION>(picture.Width()),
                              static_cast<JDIMENSION>(picture.Height()), std::clamp(quality, 1, 100)};
    if (!encodeGuarded(&encoder.codec, &encoder.errors, &source))
        ThrowJpegFailure(encoder.errors, targetName.c_str());
}

} // namespace

void TJPEGImage::SaveToStream(TStream& stream) {
    encode(bitmap_, CompressionQuality, writeStream, &stream, stream.Name().ToUtf8());
}

std::vector<std::uint8_t> TJPEGImage::SaveToMemory() {
    std::vector<std::uint8_t> out;
    // Memory output has no stream name, so a fixed label starts the error messages.
    encode(bitmap_, CompressionQuality, AppendJpegBytesToVector, &out, "JPEG encoding");
    return out;
}
