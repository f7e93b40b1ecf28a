// Any bytes given to the JPEG decoder end in a picture or an Exception: nothing else may
// escape, crash, leak or hang. Pictures that decode are encoded again, as the ZKR codec does.
#include <cstdint>

#include "platform/core/exception.h"
#include "platform/core/jpeg_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromMemory(data, size, u"fuzz.jpg");
    } catch (const Exception&) {
        return 0;
    }
    if (static_cast<std::int64_t>(jpeg.Width()) * jpeg.Height() <= 1 << 16) {
        jpeg.CompressionQuality = static_cast<int>(size % 101);
        jpeg.SaveToMemory();
    }
    return 0;
}
