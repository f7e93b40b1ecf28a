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
