/*
 * Runs each libjpeg decode step inside its own setjmp guard and adds the checks a hostile file
 * meets: a progress monitor that stops after 500 scans, a size check of the whole-picture
 * coefficient buffers against a limit scaled by the data size, and libjpeg's own memory cap set
 * above that limit. The caller reads the header with ReadJpegHeaderOrThrow, sets out_color_space,
 * then calls DecodeJpegRows, which hands rows to the target a batch at a time, and calls
 * FinishJpegDecode after a picture decoded to its last row. A failure inside libjpeg comes back as
 * a false guard and is thrown by ThrowJpegFailure.
 */
#include "jpeg_decode.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exception.h"

namespace {

// Compared with input_scan_number, so a 501st scan is refused while exactly 500 pass; the message
// below repeats the number, so both change together.
constexpr int kMaxScans = 500;

// Real progressive files have a dozen scans or so; every scan is a pass over the whole picture,
// so a file of thousands of tiny scans would keep the decoder busy for minutes.
void limitScans(j_common_ptr codec) {
    // libjpeg calls the monitor from inside a guarded call, so the longjmp lands in startGuarded
    // or readRowsGuarded.
    if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMaxScans)
        LeaveJpegWithMessage(codec, "the JPEG data has more than 500 scans");
}

bool readHeaderGuarded(jpeg_decompress_struct* codec, JpegErrorManager* errors) {
    if (setjmp(errors->jump)) return false;
    ReadJpegHeader(codec, errors);
    return true;
}

bool startGuarded(jpeg_decompress_struct* codec, JpegErrorManager* errors) {
    if (setjmp(errors->jump)) return false;
    jpeg_start_decompress(codec);
    return true;
}

// done is written only when no longjmp happened.
bool readRowsGuarded(jpeg_decompress_struct* codec, JpegErrorManager* errors, JSAMPROW* rows,
                     JDIMENSION count, JDIMENSION* done) {
    if (setjmp(errors->jump)) return false;
    *done = jpeg_read_scanlines(codec, rows, count);
    return true;
}

bool finishGuarded(jpeg_decompress_struct* codec, JpegErrorManager* errors) {
    if (setjmp(errors->jump)) return false;
    jpeg_finish_decompress(codec);
    return true;
}

// For example, roundUp(10, 4) gives 13 / 4 * 4 = 12.
std::int64_t roundUp(std::int64_t value, std::int64_t multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

// Rounds up to whole mebibytes: 1 byte reads as 1 MB, and exactly 256 << 20 bytes as 256 MB.
std::string megabytes(std::int64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

} // namespace

// For example, 100000 bytes of data give 102400000, under the floor, so 256 MiB is allowed; 1 MiB
// of data gives 1 GiB.
std::int64_t JpegWorkingMemoryLimit(std::int64_t dataBytes) {
    return std::max(kJpegWorkingMemoryFloor, dataBytes * kJpegBufferBytesPerDataByte);
}

// jpeg_has_multiple_scans takes a non-const pointer, hence the const_cast; it only reads the
// codec.
std::int64_t JpegWholePictureBytes(const jpeg_decompress_struct& codec) {
    if (!jpeg_has_multiple_scans(const_cast<jpeg_decompress_struct*>(&codec))) return 0;
    // As libjpeg's coefficient controller sizes them: each component's blocks, rounded up to
    // whole sampling units.
    std::int64_t bytes = 0;
    for (int i = 0; i < codec.num_components; ++i) {
        const jpeg_component_info& component = codec.comp_info[i];
        // For example, a 1000 x 1000 component at 1 x 1 sampling has 125 x 125 blocks of 128
        // bytes, so 2000000 bytes.
        bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                 roundUp(component.height_in_blocks, component.v_samp_factor) *
                 static_cast<std::int64_t>(sizeof(JBLOCK));
    }
    return bytes;
}

void ReadJpegHeaderOrThrow(JpegDecompressor& decoder, const char* name) {
    if (!readHeaderGuarded(&decoder.codec, &decoder.errors)) ThrowJpegFailure(decoder.errors, name);
}

void DecodeJpegRows(JpegDecompressor& decoder, std::int64_t dataBytes, const char* name, int outputComponents,
                    const JpegRowTarget& target) {
    jpeg_decompress_struct& codec = decoder.codec;
    // Checked before startGuarded because jpeg_start_decompress is where libjpeg allocates these
    // buffers.
    const std::int64_t limit = JpegWorkingMemoryLimit(dataBytes);
    const std::int64_t needed = JpegWholePictureBytes(codec);
    if (needed > limit)
        throw Exception(std::string(name) + ": the JPEG's scans would need " + megabytes(needed) +
                        " of working memory, more than the " + megabytes(limit) + " allowed for " +
                        std::to_string(dataBytes) + " bytes of data");
    // libjpeg's own limit as a second line: its row buffers come on top of the coefficients.
    codec.mem->max_memory_to_use = static_cast<long>(limit + (std::int64_t{64} << 20));

    // Installed before the start, because a multi-scan file's scans are already read inside
    // jpeg_start_decompress.
    decoder.progress.progress_monitor = limitScans;
    codec.progress = &decoder.progress;
    if (!startGuarded(&codec, &decoder.errors)) ThrowJpegFailure(decoder.errors, name);
    // The target sized its rows from the header and outputComponents, so any other output shape
    // would write past them.
    if (codec.output_width != codec.image_width || codec.output_height != codec.image_height ||
        codec.output_components != outputComponents)
        throw Exception(std::string(name) + ": the decoder's output does not match the picture's header");

    const JDIMENSION height = std::min(codec.output_height, target.wantedRows);
    // For example, batchRows 16 on a 10-row picture becomes 10; the inner max keeps the upper
    // bound at least 1, so the clamp stays valid when height is 0.
    const JDIMENSION batchRows = std::clamp<JDIMENSION>(target.batchRows, 1, std::max<JDIMENSION>(height, 1));
    std::vector<JSAMPROW> rows(batchRows);
    // output_scanline advances with every row read, so it marks where the next batch starts.
    while (codec.output_scanline < height) {
        const JDIMENSION first = codec.output_scanline;
        const JDIMENSION count = std::min(batchRows, height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = target.row(first, i);
        // libjpeg may give fewer rows than asked (at most an iMCU row a call).
        for (JDIMENSION filled = 0; filled < count;) {
            JDIMENSION done = 0;
            if (!readRowsGuarded(&codec, &decoder.errors, rows.data() + filled, count - filled, &done))
                ThrowJpegFailure(decoder.errors, name);
            // A call that yields no rows could never fill the batch, so it is refused.
            if (done == 0) throw Exception(std::string(name) + ": the decoder stopped before the last row");
            filled += done;
        }
        // The target hears of a batch only once every row in it is filled.
        target.done(first, count);
    }
}

// Corrupt or truncated data after the last row can still throw here.
void FinishJpegDecode(JpegDecompressor& decoder, const char* name) {
    if (!finishGuarded(&decoder.codec, &decoder.errors)) ThrowJpegFailure(decoder.errors, name);
}
