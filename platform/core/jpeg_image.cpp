// JPEG decoding: libjpeg writes the rows straight into the bitmap, a batch of rows per call.
#include "jpeg_image.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <jerror.h>

#include "exception.h"
#include "file_stream.h"
#include "jpeg_glue.h"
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

// Guard functions: only trivially destructible locals between setjmp and the libjpeg calls.
bool readHeaderGuarded(jpeg_decompress_struct* codec, JpegErrorManager* errors) {
    if (setjmp(errors->jump)) return false;
    ReadJpegHeader(codec, errors);
    // libjpeg converts YCbCr, RGB and greyscale to blue-green-red itself; ink colours come as
    // CMYK (YCCK is turned into CMYK by the library) and are converted below.
    const bool ink = codec->jpeg_color_space == JCS_CMYK || codec->jpeg_color_space == JCS_YCCK;
    codec->out_color_space = ink ? JCS_CMYK : JCS_EXT_BGR;
    return true;
}

bool startGuarded(jpeg_decompress_struct* codec, JpegErrorManager* errors, JDIMENSION width,
                  JDIMENSION height, int components) {
    if (setjmp(errors->jump)) return false;
    jpeg_start_decompress(codec);
    if (codec->output_width != width || codec->output_height != height ||
        codec->output_components != components) {
        std::strcpy(errors->message, "the decoder's output does not match the picture's header");
        return false;
    }
    return true;
}

bool readRowsGuarded(jpeg_decompress_struct* codec, JpegErrorManager* errors, JSAMPROW* rows,
                     JDIMENSION count, JDIMENSION* done) {
    if (setjmp(errors->jump)) return false;
    *done = jpeg_read_scanlines(codec, rows, count);
    if (*done == 0) {
        std::strcpy(errors->message, "the decoder stopped before the last row");
        return false;
    }
    return true;
}

// Where the decoded rows go: straight into a bitmap, or a band at a time to a caller. Its calls
// run between libjpeg's, so they may throw.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Once the header is read and the picture's size is accepted.
    virtual void start(const UnicodeString& name, JDIMENSION width, JDIMENSION height) = 0;
    // Room for the next count rows from first, width x 3 bytes each, back to back.
    virtual std::uint8_t* rowsAt(JDIMENSION first, JDIMENSION count) = 0;
    // How many rows rowsAt is asked for at a time (fewer for the last band).
    virtual JDIMENSION bandRows() const = 0;
    // The rows given by the last rowsAt are decoded.
    virtual void rowsDone(JDIMENSION first, JDIMENSION count) = 0;
};

class BitmapSink : public RowSink {
public:
    explicit BitmapSink(TBitmap& picture) : picture_(picture) {}
    void start(const UnicodeString& name, JDIMENSION width, JDIMENSION height) override {
        AllocatePicture(picture_, name, width, height);
    }
    std::uint8_t* rowsAt(JDIMENSION first, JDIMENSION) override {
        return picture_.ScanLine(static_cast<int>(first));
    }
    JDIMENSION bandRows() const override { return kRowsPerCall; }
    void rowsDone(JDIMENSION, JDIMENSION) override {}

private:
    TBitmap& picture_;
};

class BandSink : public RowSink {
public:
    BandSink(std::size_t bandBytes, const JpegBandStart& start, const JpegBandTake& take)
        : bandBytes_(bandBytes), start_(start), take_(take) {}
    void start(const UnicodeString&, JDIMENSION width, JDIMENSION height) override {
        const std::size_t rows = bandBytes_ / (static_cast<std::size_t>(width) * 3);
        bandRows_ = static_cast<JDIMENSION>(std::clamp<std::size_t>(rows, 1, height));
        band_.resize(static_cast<std::size_t>(width) * 3 * bandRows_);
        start_(static_cast<int>(width), static_cast<int>(height));
    }
    std::uint8_t* rowsAt(JDIMENSION, JDIMENSION) override { return band_.data(); }
    JDIMENSION bandRows() const override { return bandRows_; }
    void rowsDone(JDIMENSION first, JDIMENSION count) override {
        take_(static_cast<int>(first), static_cast<int>(count), band_.data());
    }

private:
    std::size_t bandBytes_;
    JDIMENSION bandRows_ = 1;
    const JpegBandStart& start_;
    const JpegBandTake& take_;
    std::vector<std::uint8_t> band_;
};

// Decodes from the source already installed in decoder; sourceBytes bounds what the header may claim.
void decode(JpegDecompressor& decoder, std::int64_t sourceBytes, const UnicodeString& name, RowSink& sink) {
    const std::string nameText = name.ToUtf8();
    if (!readHeaderGuarded(&decoder.codec, &decoder.errors))
        ThrowJpegFailure(decoder.errors, nameText.c_str());

    const JDIMENSION width = decoder.codec.image_width;
    const JDIMENSION height = decoder.codec.image_height;
    RequirePictureSizeAllowed(name, width, height);
    RequireDataForPicture(name, "the JPEG data", sourceBytes, width, height);
    sink.start(name, width, height);

    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitJpegScans;
    decoder.codec.progress = &progress;

    const bool ink = decoder.codec.out_color_space == JCS_CMYK;
    if (!startGuarded(&decoder.codec, &decoder.errors, width, height, ink ? 4 : 3))
        ThrowJpegFailure(decoder.errors, nameText.c_str());
    const JDIMENSION bandRows = sink.bandRows();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // CMYK and YCCK pictures are decoded a band at a time into four bytes a pixel, then converted.
    std::vector<std::uint8_t> inkRows;
    if (ink) inkRows.resize(static_cast<std::size_t>(bandRows) * static_cast<std::size_t>(width) * 4);
    std::vector<JSAMPROW> rows(bandRows);
    while (decoder.codec.output_scanline < height) {
        const JDIMENSION first = decoder.codec.output_scanline;
        const JDIMENSION count = std::min(bandRows, height - first);
        std::uint8_t* const band = sink.rowsAt(first, count);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = ink ? inkRows.data() + static_cast<std::size_t>(i) * width * 4 : band + i * rowBytes;
        JDIMENSION filled = 0;
        while (filled < count) {
            JDIMENSION done = 0;
            if (!readRowsGuarded(&decoder.codec, &decoder.errors, rows.data() + filled, count - filled,
                                 &done))
                ThrowJpegFailure(decoder.errors, nameText.c_str());
            filled += done;
        }
        if (ink)
            for (JDIMENSION i = 0; i < count; ++i)
                inkRowToBgr(rows[i], band + i * rowBytes, width, decoder.codec.saw_Adobe_marker != 0);
        sink.rowsDone(first, count);
    }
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
        BitmapSink sink(bitmap_);
        decode(decoder, opened.size, fileName, sink);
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
        BitmapSink sink(bitmap_);
        decode(decoder, available, fileName, sink);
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
        BitmapSink sink(bitmap_);
        decode(decoder, static_cast<std::int64_t>(size), sourceName, sink);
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
    BandSink sink(bandBytes, start, take);
    decode(decoder, opened.size, fileName, sink);
}
