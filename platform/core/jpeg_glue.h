#pragma once
// libjpeg made safe to call from C++. libjpeg reports errors by calling error_exit, which must
// not return; we longjmp back into a small guard function that holds only trivially
// destructible locals, copy the library's own message out, and throw only after the guard has
// returned, so no C++ exception or destructor ever crosses a libjpeg frame.

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE and size_t declared before it
#include <exception>
#include <vector>

#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr pub; // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // Set by the decoder once it knows the picture is one Huffman-coded scan (see onMessage).
    bool toleratesMissingEndMarker;
    bool endOfDataSeen;
    // An exception raised by a stream callback, rethrown once libjpeg is left behind.
    std::exception_ptr callbackFailure;
};

// Points the codec at the manager: errors and refused warnings longjmp to manager.jump with
// manager.message set; tolerated warnings are only counted (pub.num_warnings).
jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager);

// For a source or destination callback whose stream threw: the callback stores
// std::current_exception() in callbackFailure inside its catch block, then calls this after the
// block has ended (no live C++ object may be skipped by the longjmp).
[[noreturn]] void LeaveJpegAfterCallbackFailure(j_common_ptr codec);

// For our own refusals raised inside a libjpeg callback (a progress monitor): leaves libjpeg
// with the given message.
[[noreturn]] void LeaveJpegWithMessage(j_common_ptr codec, const char* message);

// RAII over the two codec structs. Construction throws Exception("<name>: <reason>") in the
// unlikely case that libjpeg cannot set itself up.
class JpegDecompressor {
public:
    explicit JpegDecompressor(const char* sourceName);
    ~JpegDecompressor() { jpeg_destroy_decompress(&codec); }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    jpeg_decompress_struct codec{};
    JpegErrorManager errors{};
    jpeg_progress_mgr progress{}; // lives as long as the codec that may point at it
};

class JpegCompressor {
public:
    explicit JpegCompressor(const char* targetName);
    ~JpegCompressor() { jpeg_destroy_compress(&codec); }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;

    jpeg_compress_struct codec{};
    JpegErrorManager errors{};
};

// Throws what a failed guard left behind: the callback's own exception when there is one,
// otherwise Exception("<name>: <libjpeg's message>").
[[noreturn]] void ThrowJpegFailure(const JpegErrorManager& errors, const char* name);

// The steps below run libjpeg code that may longjmp: call them only inside a guard function.

// Sets the compressor up as every JPEG of ours is saved (width x height rows of blue, green,
// red bytes; libjpeg's defaults at quality, 1..100, baseline tables) and starts it, so that
// pictures coded whole and band by band come out byte for byte alike.
void StartJpegCompress(jpeg_compress_struct* codec, JDIMENSION width, JDIMENSION height, int quality);

// Reads the header (a stream of tables only is an error) and tells the error manager whether
// a missing end marker may be forgiven. Returns jpeg_read_header's result.
int ReadJpegHeader(jpeg_decompress_struct* codec, JpegErrorManager* errors);

using JpegWriteFunction = void (*)(void* context, const std::uint8_t* bytes, std::size_t count);

// A libjpeg destination for the codec's lifetime: the compressed bytes leave through a 64 KiB
// buffer to write(context, ...). An exception from write leaves libjpeg through the error
// manager and is rethrown by ThrowJpegFailure.
class JpegPushDestination {
public:
    JpegPushDestination(jpeg_compress_struct& codec, JpegWriteFunction write, void* context);
    JpegPushDestination(const JpegPushDestination&) = delete;
    JpegPushDestination& operator=(const JpegPushDestination&) = delete;

    struct Manager {
        jpeg_destination_mgr pub; // first: libjpeg sees only this part
        JpegWriteFunction write;
        void* context;
        std::uint8_t* buffer;
        std::size_t capacity;
    };

private:
    std::vector<std::uint8_t> buffer_;
    Manager manager_{};
};

// A JpegWriteFunction whose context is a std::vector<std::uint8_t>: appends the bytes.
void AppendJpegBytesToVector(void* context, const std::uint8_t* bytes, std::size_t count);
