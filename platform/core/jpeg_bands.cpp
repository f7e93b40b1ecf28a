// Each libjpeg call sits in its own small guard function (setjmp, trivially destructible locals);
// the callers' callbacks run between those calls, outside every libjpeg frame, so they may throw.
#include "jpeg_bands.h"

#include <algorithm>

#include "exception.h"
#include "jpeg_decode.h"

namespace {

// A false return means libjpeg left through errors->jump; the caller throws only after this frame
// is gone.
bool startCompressGuarded(jpeg_compress_struct* codec, JpegErrorManager* errors, int width, int height,
                          int quality) {
    if (setjmp(errors->jump)) return false;
    StartJpegCompress(codec, static_cast<JDIMENSION>(width), static_cast<JDIMENSION>(height), quality);
    return true;
}

// One call may accept fewer rows than asked: with count 16 and 10 accepted, the next call passes
// rows + 10 for the remaining 6.
bool writeRowsGuarded(jpeg_compress_struct* codec, JpegErrorManager* errors, JSAMPROW* rows,
                      JDIMENSION count) {
    if (setjmp(errors->jump)) return false;
    JDIMENSION done = 0;
    while (done < count)
        done += jpeg_write_scanlines(codec, rows + done, count - done);
    return true;
}

// Pushes the last compressed bytes through the destination into out; a failed write also returns
// false here.
bool finishCompressGuarded(jpeg_compress_struct* codec, JpegErrorManager* errors) {
    if (setjmp(errors->jump)) return false;
    jpeg_finish_compress(codec);
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeJpegInBands(int width, int height, int quality, int bandRows,
                                            const std::function<void(int, int, std::uint8_t*)>& fill,
                                            const std::string& targetName) {
    // Refuses sizes libjpeg cannot store before any codec exists; width 0 or JPEG_MAX_DIMENSION +
    // 1 throws with the target name.
    if (width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
        throw Exception(targetName + ": a JPEG cannot be " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels");
    // A bandRows of 0 gives one-row bands; 5000 on a 300-row picture gives a single 300-row band.
    bandRows = std::clamp(bandRows, 1, height);
    std::vector<std::uint8_t> out;
    JpegCompressor encoder(targetName.c_str());
    // Installed before the start, because jpeg_start_compress calls the destination's init hook.
    JpegPushDestination destination(encoder.codec, AppendJpegBytesToVector, &out);
    if (!startCompressGuarded(&encoder.codec, &encoder.errors, width, height, std::clamp(quality, 1, 100)))
        ThrowJpegFailure(encoder.errors, targetName.c_str());

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // One zeroed band buffer serves every band, so fill sees what the previous band left in it.
    std::vector<std::uint8_t> band(rowBytes * static_cast<std::size_t>(bandRows), 0);
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(bandRows));
    // For example, height 100 with bandRows 32 gives bands at rows 0, 32 and 64 of 32 rows and one
    // at row 96 of 4 rows.
    for (int first = 0; first < height; first += bandRows) {
        const int count = std::min(bandRows, height - first);
        // fill runs outside every setjmp frame, so its exception unwinds normally through encoder
        // and destination.
        fill(first, count, band.data());
        // Only the first count pointers are passed on, so the stale pointers after a short last
        // band are never read.
        for (int i = 0; i < count; ++i)
            rows[static_cast<std::size_t>(i)] = band.data() + rowBytes * static_cast<std::size_t>(i);
        if (!writeRowsGuarded(&encoder.codec, &encoder.errors, rows.data(), static_cast<JDIMENSION>(count)))
            ThrowJpegFailure(encoder.errors, targetName.c_str());
    }
    if (!finishCompressGuarded(&encoder.codec, &encoder.errors))
        ThrowJpegFailure(encoder.errors, targetName.c_str());
    return out;
}

void DecodeJpegInBands(const std::uint8_t* data, std::size_t size, const UnicodeString& sourceName,
                       int bandRows, const std::function<int(const JpegFrame&)>& start,
                       const std::function<void(int, int, const std::uint8_t*)>& take) {
    const std::string name = sourceName.ToUtf8();
    if (size == 0) throw Exception(name + ": there are no JPEG data");
    JpegDecompressor decoder(name.c_str());
    jpeg_mem_src(&decoder.codec, data, static_cast<unsigned long>(size));
    ReadJpegHeaderOrThrow(decoder, name.c_str());
    // Set after the header is read, because jpeg_read_header resets out_color_space to its
    // default.
    decoder.codec.out_color_space = JCS_EXT_BGR;
    // start sees the frame before any row buffer exists; returning 0 or less ends the decode with
    // no rows taken.
    const int wanted = start({static_cast<int>(decoder.codec.image_width),
                              static_cast<int>(decoder.codec.image_height), decoder.codec.num_components});
    if (wanted <= 0) return;

    // For example, wanted 5000 on a 480-row picture decodes all 480 rows and then finishes.
    const JDIMENSION height = std::min(decoder.codec.image_height, static_cast<JDIMENSION>(wanted));
    const std::size_t rowBytes = static_cast<std::size_t>(decoder.codec.image_width) * 3;
    bandRows = std::clamp(bandRows, 1, static_cast<int>(height));
    std::vector<std::uint8_t> band(rowBytes * static_cast<std::size_t>(bandRows));
    // The row callback ignores first, so every batch refills the same band from its top, and take
    // gets the band once it holds count rows.
    const JpegRowTarget target{static_cast<JDIMENSION>(bandRows),
                               [&](JDIMENSION, JDIMENSION i) { return band.data() + rowBytes * i; },
                               [&](JDIMENSION first, JDIMENSION count) {
                                   take(static_cast<int>(first), static_cast<int>(count), band.data());
                               },
                               height};
    DecodeJpegRows(decoder, static_cast<std::int64_t>(size), name.c_str(), 3, target);
    if (height < decoder.codec.image_height) return; // the rest is not wanted: libjpeg is abandoned
    // Only a picture decoded to its last row is read on to the end marker.
    FinishJpegDecode(decoder, name.c_str());
}
