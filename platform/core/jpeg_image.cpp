// JPEG decoding: libjpeg writes the rows straight into the bitmap, a batch of rows per call, or
// into a band that a caller reads before the next band is decoded.
#include "jpeg_image.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <jerror.h>

#include "exception.h"
#include "file_stream.h"
#include "jpeg_decode.h"
#include "picture_file.h"

namespace {

constexpr std::size_t kInputBufferBytes = 64 * 1024;
constexpr JDIMENSION kRowsPerCall = 16;

// A libjpeg source that pulls the bytes through a function, so files and streams share it.
using ReadFunction = std::size_t (*)(void* context, std::uint8_t* buffer, std::size_t count);

struct PullSource {
    jpeg_source_mgr pub; // first: libjpeg sees only this part
    ReadFunction read;
    void* context;
    std::uint8_t* buffer;
    std::size_t capacity;
};

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr codec) {
    auto* source = reinterpret_cast<PullSource*>(codec->src);
    std::size_t count = 0;
    bool failed = false;
    try {
        count = source->read(source->context, source->buffer, source->capacity);
    } catch (...) {
        reinterpret_cast<JpegErrorManager*>(codec->err)->callbackFailure = std::current_exception();
        failed = true;
    }
    if (failed) LeaveJpegAfterCallbackFailure(reinterpret_cast<j_common_ptr>(codec));
    if (count == 0) {
        // As libjpeg's own sources do: warn (our error manager refuses the file) and end the data.
        WARNMS(codec, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = count;
    return TRUE;
}

void skipInput(j_decompress_ptr codec, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = codec->src;
    while (static_cast<std::size_t>(count) > source->bytes_in_buffer) {
        count -= static_cast<long>(source->bytes_in_buffer);
        fillInput(codec);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

void installPullSource(jpeg_decompress_struct& codec, PullSource& source, std::vector<std::uint8_t>& buffer,
                       ReadFunction read, void* context) {
    buffer.resize(kInputBufferBytes);
    source.pub.init_source = initSource;
    source.pub.fill_input_buffer = fillInput;
    source.pub.skip_input_data = skipInput;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = termSource;
    source.pub.next_input_byte = nullptr;
    source.pub.bytes_in_buffer = 0;
    source.read = read;
    source.context = context;
    source.buffer = buffer.data();
    source.capacity = buffer.size();
    codec.src = &source.pub;
}

std::size_t readFile(void* context, std::uint8_t* buffer, std::size_t count) {
    return std::fread(buffer, 1, count, static_cast<std::FILE*>(context));
}

std::size_t readStream(void* context, std::uint8_t* buffer, std::size_t count) {
    return static_cast<TStream*>(context)->Read(buffer, count);
}

// Adobe applications store CMYK inverted (0 means full ink), other writers store plain ink.
void inkRowToBgr(const std::uint8_t* ink, std::uint8_t* bgr, JDIMENSION width, bool invertedInk) {
    for (JDIMENSION x = 0; x < width; ++x, ink += 4, bgr += 3) {
        unsigned c = ink[0], m = ink[1], y = ink[2], k = ink[3];
        if (!invertedInk) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        // With c, m, y, k as stored inverted (255 = no ink): R = c*k/255, G = m*k/255, B = y*k/255.
        bgr[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

// Where decode puts the blue, green, red rows, batchRows at a time (fewer for the last batch):
// row(first, i) names the buffer for row first + i; done(first, count) is told once the batch
// holds its pixels.
struct BgrTarget {
    JDIMENSION batchRows;
    std::function<std::uint8_t*(JDIMENSION first, JDIMENSION index)> row;
    std::function<void(JDIMENSION first, JDIMENSION count)> done;
};

// Decodes from the source already installed in decoder, which holds sourceBytes bytes of data.
// prepare(width, height) is asked for the target once the header has been read.
void decode(JpegDecompressor& decoder, std::int64_t sourceBytes, const UnicodeString& name,
            const std::function<BgrTarget(JDIMENSION width, JDIMENSION height)>& prepare) {
    const std::string nameText = name.ToUtf8();
    ReadJpegHeaderOrThrow(decoder, nameText.c_str());
    jpeg_decompress_struct& codec = decoder.codec;
    // libjpeg converts YCbCr, RGB and greyscale to blue-green-red itself; ink colours come as
    // CMYK (YCCK is turned into CMYK by the library) and are converted below.
    const bool ink = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    codec.out_color_space = ink ? JCS_CMYK : JCS_EXT_BGR;

    const JDIMENSION width = codec.image_width;
    const BgrTarget bgr = prepare(width, codec.image_height);

    std::vector<std::uint8_t> inkRows;
    if (ink) inkRows.resize(static_cast<std::size_t>(bgr.batchRows) * static_cast<std::size_t>(width) * 4);
    const std::size_t inkRowBytes = static_cast<std::size_t>(width) * 4;
    const JpegRowTarget target{bgr.batchRows,
                               [&](JDIMENSION first, JDIMENSION i) {
                                   return ink ? inkRows.data() + i * inkRowBytes : bgr.row(first, i);
                               },
                               [&](JDIMENSION first, JDIMENSION count) {
                                   if (ink)
                                       for (JDIMENSION i = 0; i < count; ++i)
                                           inkRowToBgr(inkRows.data() + i * inkRowBytes, bgr.row(first, i),
                                                       width, codec.saw_Adobe_marker != 0);
                                   bgr.done(first, count);
                               }};
    DecodeJpegRows(decoder, sourceBytes, nameText.c_str(), ink ? 4 : 3, target);
}

// Straight into the picture's own rows.
void decode(JpegDecompressor& decoder, std::int64_t sourceBytes, const UnicodeString& name,
            TBitmap& picture) {
    decode(decoder, sourceBytes, name, [&](JDIMENSION width, JDIMENSION height) {
        AllocatePicture(picture, name, width, height);
        return BgrTarget{
            kRowsPerCall,
            [&](JDIMENSION first, JDIMENSION i) { return picture.ScanLine(static_cast<int>(first + i)); },
            [](JDIMENSION, JDIMENSION) {}};
    });
}

} // namespace

void TJPEGImage::LoadFromFile(const UnicodeString& fileName) {
    bitmap_ = TBitmap();
    try {
        OpenedPicture opened = OpenPictureFile(fileName);
        JpegDecompressor decoder(fileName.ToUtf8().c_str());
        PullSource source{};
        std::vector<std::uint8_t> buffer;
        installPullSource(decoder.codec, source, buffer, readFile, opened.file.get());
        decode(decoder, opened.size, fileName, bitmap_);
    } catch (...) {
        bitmap_ = TBitmap();
        throw;
    }
}

void TJPEGImage::LoadFromStream(TStream& stream, const UnicodeString& fileName) {
    bitmap_ = TBitmap();
    try {
        const std::int64_t available = stream.Size() - stream.Position();
        if (available <= 0) ThrowFileError(fileName, "there is no JPEG data");
        JpegDecompressor decoder(fileName.ToUtf8().c_str());
        PullSource source{};
        std::vector<std::uint8_t> buffer;
        installPullSource(decoder.codec, source, buffer, readStream, &stream);
        decode(decoder, available, fileName, bitmap_);
    } catch (...) {
        bitmap_ = TBitmap();
        throw;
    }
}

void TJPEGImage::LoadFromMemory(const std::uint8_t* data, std::size_t size, const UnicodeString& sourceName) {
    bitmap_ = TBitmap();
    try {
        if (size == 0) ThrowFileError(sourceName, "there is no JPEG data");
        JpegDecompressor decoder(sourceName.ToUtf8().c_str());
        jpeg_mem_src(&decoder.codec, data, static_cast<unsigned long>(size));
        decode(decoder, static_cast<std::int64_t>(size), sourceName, bitmap_);
    } catch (...) {
        bitmap_ = TBitmap();
        throw;
    }
}

void DecodeJpegFileInBands(const UnicodeString& fileName, std::size_t bandBytes, const JpegBandStart& start,
                           const JpegBandTake& take) {
    OpenedPicture opened = OpenPictureFile(fileName);
    JpegDecompressor decoder(fileName.ToUtf8().c_str());
    PullSource source{};
    std::vector<std::uint8_t> buffer;
    installPullSource(decoder.codec, source, buffer, readFile, opened.file.get());
    std::vector<std::uint8_t> band;
    std::size_t rowBytes = 0;
    decode(decoder, opened.size, fileName, [&](JDIMENSION width, JDIMENSION height) {
        RequirePictureSizeAllowed(fileName, width, height);
        rowBytes = static_cast<std::size_t>(width) * 3;
        const auto rows = static_cast<JDIMENSION>(std::clamp<std::size_t>(bandBytes / rowBytes, 1, height));
        band.resize(rowBytes * rows);
        start(static_cast<int>(width), static_cast<int>(height));
        return BgrTarget{rows, [&](JDIMENSION, JDIMENSION i) { return band.data() + i * rowBytes; },
                         [&](JDIMENSION first, JDIMENSION count) {
                             take(static_cast<int>(first), static_cast<int>(count), band.data());
                         }};
    });
}
