// Fuzz target for the ZKR file reader: header, records, block mosaic and decode. Any input must
// end in a picture or an Exception, never a crash, a sanitizer report or a runaway allocation.
// Inputs whose header claims more than 4 megapixels are skipped: such pictures are allowed (up to
// 2 GiB) and would only measure the fuzzer's memory limit, while the same code runs at any size.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/exception.h"
#include "zkr/zkr_file.h"

namespace {

const std::string& ScratchFile() {
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        return std::string(base && *base ? base : "/tmp") + "/zkr_reader_fuzz_" + std::to_string(getpid()) +
               ".zkr";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 8) {
        std::int32_t width, height;
        std::memcpy(&width, data, 4);
        std::memcpy(&height, data + 4, 4);
        if (width > 0 && height > 0 && std::int64_t{width} * height > (std::int64_t{1} << 22)) return 0;
    }
    std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    try {
        const ZkrPicture picture = ReadZkrFile(UnicodeString::FromUtf8(ScratchFile()));
        // Touch every pixel so that an unwritten byte shows up under the sanitizers.
        unsigned sum = 0;
        for (std::size_t i = 0; i < picture.PixelBytes(); ++i)
            sum += picture.pixels[i];
        if (sum == 0xFFFFFFFFu) std::abort();
    } catch (const Exception&) {
    }
    std::remove(ScratchFile().c_str());
    return 0;
}
