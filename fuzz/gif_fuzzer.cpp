// Any bytes given to the GIF reader end in a picture or an Exception: nothing else may escape,
// crash, leak or hang.
#include "fuzz/memory_file.h"
#include "platform/core/exception.h"
#include "platform/core/picture_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UniqueFile file = OpenInputAsFile(data, size);
    if (!file) return 0;
    TBitmap picture;
    try {
        ReadGif(file.get(), static_cast<std::int64_t>(size), u"fuzz.gif", picture);
    } catch (const Exception&) {
    }
    return 0;
}
