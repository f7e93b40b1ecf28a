// Fuzz target for the ZKR file reader: header, records, block mosaic and decode. Any input must
// end in a picture or an Exception, never a crash, a sanitizer report or a runaway allocation.
// Inputs may claim any size a real file can; run with a memory limit (see fuzz/CMakeLists.txt)
// so that a small file costing more than its picture shows up.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/scratch_file.h"
#include "platform/core/exception.h"
#include "zkr/zkr_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = FuzzScratchPath(".zkr");
    if (!WriteFuzzScratch(path, data, size)) return 0;
    try {
        const ZkrPicture picture = ReadZkrFile(UnicodeString::FromUtf8(path));
        // Touch every pixel so that an unwritten byte shows up under the sanitizers.
        unsigned sum = 0;
        for (std::size_t i = 0; i < picture.PixelBytes(); ++i)
            sum += picture.pixels[i];
        if (sum == 0xFFFFFFFFu) std::abort();
    } catch (const Exception&) {
    }
    std::remove(path.c_str());
    return 0;
}
