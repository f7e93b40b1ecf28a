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

constexpr std::size_t kOutputBufferBytes = 64 * 1024;
constexpr JDIMENSION kRowsPerCall = 16;

using WriteFunction = void (*)(void* context, const std::uint8_t* bytes, std::size_t count);

struct PushDestination {
    jpeg_destination_mgr pub; // first: libjpeg sees only this part
    WriteFunction write;
    void* context;
    std::uint8_t* buffer;
    std::size_t capacity;
};

void initDestination(j_compress_ptr codec) {
    auto* destination = reinterpret_cast<PushDestination*>(codec->dest);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = destination->capacity;
}

void flush(j_compress_ptr codec, std::size_t count) {
    auto* destination = reinterpret_cast<PushDestination*>(codec->dest);
    bool failed = false;
    try {
        destination->write(destination->context, destination->buffer, count);
    } catch (...) {
        reinterpret_cast<JpegErrorManager*>(codec->err)->callbackFailure = std::current_exception();
        failed = true;
    }
    if (failed) LeaveJpegAfterCallbackFailure(reinterpret_cast<j_common_ptr>(codec));
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = destination->capacity;
}

boolean emptyOutput(j_compress_ptr codec) {
    // libjpeg calls this with the whole buffer full, whatever free_in_buffer says.
    flush(codec, reinterpret_cast<PushDestination*>(codec->dest)->capacity);
    return TRUE;
}

void termDestination(j_compress_ptr codec) {
    auto* destination = reinterpret_cast<PushDestination*>(codec->dest);
    const std::size_t used = destination->capacity - destination->pub.free_in_buffer;
    if (used > 0) flush(codec, used);
}

void writeStream(void* context, const std::uint8_t* bytes, std::size_t count) {
    static_cast<TStream*>(context)->WriteBuffer(bytes, count);
}

void appendToVector(void* context, const std::uint8_t* bytes, std::size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + count);
}

struct EncodeSource {
    const std::uint8_t* pixels;
    std::size_t stride;
    JDIMENSION width;
    JDIMENSION height;
    int quality;
};

bool encodeGuarded(jpeg_compress_struct* codec, JpegErrorManager* errors, const EncodeSource* source) {
    if (setjmp(errors->jump)) return false;
    codec->image_width = source->width;
    codec->image_height = source->height;
    codec->input_components = 3;
    codec->in_color_space = JCS_EXT_BGR; // the bitmap's byte order; the file is YCbCr as usual
    jpeg_set_defaults(codec);
    jpeg_set_quality(codec, source->quality, TRUE);
    jpeg_start_compress(codec, TRUE);
    JSAMPROW rows[kRowsPerCall];
    while (codec->next_scanline < codec->image_height) {
        const JDIMENSION first = codec->next_scanline;
        const JDIMENSION count = std::min(kRowsPerCall, codec->image_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] =
                const_cast<JSAMPROW>(source->pixels + static_cast<std::size_t>(first + i) * source->stride);
        jpeg_write_scanlines(codec, rows, count);
    }
    jpeg_finish_compress(codec);
    return true;
}

void encode(const TBitmap& picture, int quality, WriteFunction write, void* context,
            const std::string& targetName) {
    if (picture.Width() <= 0 || picture.Height() <= 0)
        throw Exception(targetName + ": there is no picture to encode");
    JpegCompressor encoder(targetName.c_str());
    std::vector<std::uint8_t> buffer(kOutputBufferBytes);
    PushDestination destination{};
    destination.pub.init_destination = initDestination;
    destination.pub.empty_output_buffer = emptyOutput;
    destination.pub.term_destination = termDestination;
    destination.write = write;
    destination.context = context;
    destination.buffer = buffer.data();
    destination.capacity = buffer.size();
    encoder.codec.dest = &destination.pub;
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
    encode(bitmap_, CompressionQuality, appendToVector, &out, "JPEG encoding");
    return out;
}
