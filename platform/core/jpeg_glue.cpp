#include "jpeg_glue.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <jerror.h>

#include "exception.h"

namespace {

[[noreturn]] void leave(j_common_ptr codec) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(codec->err);
    // Once the data has run out, whatever libjpeg says next is a consequence of that.
    if (manager->endOfDataSeen) codec->err->msg_code = JWRN_JPEG_EOF;
    if (codec->err->msg_code == JERR_NO_BACKING_STORE) {
        // libjpeg would spill its buffers to disk beyond max_memory_to_use; we have no disk store.
        std::strcpy(manager->message, "the JPEG needs more working memory than is allowed");
        std::longjmp(manager->jump, 1);
    }
    (*codec->err->format_message)(codec, manager->message);
    std::longjmp(manager->jump, 1);
}

void onError(j_common_ptr codec) {
    leave(codec);
}

// Warnings that mean the picture's data is missing or undecodable: the rows would be grey
// filler or garbage, so the file is refused rather than measured. Other warnings (extraneous
// bytes before a marker, an odd progression, a lost restart marker) leave a usable picture.
void onMessage(j_common_ptr codec, int level) {
    if (level >= 0) return; // trace messages
    auto* manager = reinterpret_cast<JpegErrorManager*>(codec->err);
    const int code = codec->err->msg_code;
    if (code == JWRN_JPEG_EOF) {
        manager->endOfDataSeen = true;
        // Only a single Huffman-coded scan tells a missing end marker from missing data: there
        // the decoder warns again (premature end of data segment) if it still needed bits.
        if (!manager->toleratesMissingEndMarker) leave(codec);
    } else if (code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_ARITH_BAD_CODE) {
        leave(codec);
    }
    codec->err->num_warnings++;
}

void onOutput(j_common_ptr) {} // nothing is ever printed

constexpr std::size_t kOutputBufferBytes = 64 * 1024;

void initDestination(j_compress_ptr codec) {
    auto* destination = reinterpret_cast<JpegPushDestination::Manager*>(codec->dest);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = destination->capacity;
}

void flush(j_compress_ptr codec, std::size_t count) {
    auto* destination = reinterpret_cast<JpegPushDestination::Manager*>(codec->dest);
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
    flush(codec, reinterpret_cast<JpegPushDestination::Manager*>(codec->dest)->capacity);
    return TRUE;
}

void termDestination(j_compress_ptr codec) {
    auto* destination = reinterpret_cast<JpegPushDestination::Manager*>(codec->dest);
    const std::size_t used = destination->capacity - destination->pub.free_in_buffer;
    if (used > 0) flush(codec, used);
}

bool createDecompressGuarded(jpeg_decompress_struct* codec, JpegErrorManager* errors) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_decompress(codec);
    return true;
}

bool createCompressGuarded(jpeg_compress_struct* codec, JpegErrorManager* errors) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_compress(codec);
    return true;
}

} // namespace

jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager) {
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = onError;
    manager.pub.emit_message = onMessage;
    manager.pub.output_message = onOutput;
    manager.message[0] = '\0';
    manager.toleratesMissingEndMarker = false;
    manager.endOfDataSeen = false;
    return &manager.pub;
}

void LeaveJpegAfterCallbackFailure(j_common_ptr codec) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(codec->err);
    std::strcpy(manager->message, "the stream failed");
    std::longjmp(manager->jump, 1);
}

void LeaveJpegWithMessage(j_common_ptr codec, const char* message) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(codec->err);
    std::snprintf(manager->message, sizeof manager->message, "%s", message);
    std::longjmp(manager->jump, 1);
}

JpegDecompressor::JpegDecompressor(const char* sourceName) {
    codec.err = InstallJpegErrorManager(errors);
    if (!createDecompressGuarded(&codec, &errors)) ThrowJpegFailure(errors, sourceName);
}

JpegCompressor::JpegCompressor(const char* targetName) {
    codec.err = InstallJpegErrorManager(errors);
    if (!createCompressGuarded(&codec, &errors)) ThrowJpegFailure(errors, targetName);
}

void ThrowJpegFailure(const JpegErrorManager& errors, const char* name) {
    if (errors.callbackFailure) std::rethrow_exception(errors.callbackFailure);
    throw Exception(std::string(name) + ": " + errors.message);
}

void StartJpegCompress(jpeg_compress_struct* codec, JDIMENSION width, JDIMENSION height, int quality) {
    codec->image_width = width;
    codec->image_height = height;
    codec->input_components = 3;
    codec->in_color_space = JCS_EXT_BGR; // the bitmap's byte order; the file is YCbCr as usual
    jpeg_set_defaults(codec);
    jpeg_set_quality(codec, quality, TRUE);
    jpeg_start_compress(codec, TRUE);
}

int ReadJpegHeader(jpeg_decompress_struct* codec, JpegErrorManager* errors) {
    const int result = jpeg_read_header(codec, TRUE);
    errors->toleratesMissingEndMarker = !codec->arith_code && !jpeg_has_multiple_scans(codec);
    return result;
}

JpegPushDestination::JpegPushDestination(jpeg_compress_struct& codec, JpegWriteFunction write, void* context)
    : buffer_(kOutputBufferBytes) {
    manager_.pub.init_destination = initDestination;
    manager_.pub.empty_output_buffer = emptyOutput;
    manager_.pub.term_destination = termDestination;
    manager_.write = write;
    manager_.context = context;
    manager_.buffer = buffer_.data();
    manager_.capacity = buffer_.size();
    codec.dest = &manager_.pub;
}

void AppendJpegBytesToVector(void* context, const std::uint8_t* bytes, std::size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + count);
}
