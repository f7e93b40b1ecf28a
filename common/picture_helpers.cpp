#include "common/picture_helpers.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <sys/mman.h>

UnicodeString get_extension(UnicodeString fileName) {
    const std::size_t dot = fileName.units().rfind(u'.');
    if (dot == std::u16string::npos) return {};
    return UnicodeString(fileName.units().substr(dot));
}

UnicodeString get_dir_name(UnicodeString path) {
    const std::size_t slash = path.units().rfind(u'/');
    if (slash == std::u16string::npos) return path;
    return UnicodeString(path.units().substr(0, slash));
}

namespace {

constexpr std::size_t kColourKeys = std::size_t{1} << 24;
constexpr std::size_t kTableBytes = kColourKeys * sizeof(std::uint32_t);

// The counter table straight from the kernel: its pages arrive zeroed, so nothing has to clear
// them, and only the pages of colours that occur are ever touched.
class ColourTable {
public:
    ColourTable() {
        void* mapping =
            mmap(nullptr, kTableBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED) throw std::bad_alloc();
        counters_ = static_cast<std::uint32_t*>(mapping);
    }
    ~ColourTable() { munmap(counters_, kTableBytes); }
    ColourTable(const ColourTable&) = delete;
    ColourTable& operator=(const ColourTable&) = delete;

    std::uint32_t* counters() { return counters_; }

private:
    std::uint32_t* counters_ = nullptr;
};

} // namespace

int countColors(const unsigned char* pixels, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    ColourTable table;
    std::uint32_t* const counters = table.counters();
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    // A counter that leaves 0 is a colour seen for the first time: counting those as they
    // happen gives the number of non-zero counters without scanning the 64 MiB afterwards.
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < bytes; i += 3) {
        const std::uint32_t key =
            (std::uint32_t{pixels[i]} << 16) | (std::uint32_t{pixels[i + 1]} << 8) | pixels[i + 2];
        distinct += counters[key]++ == 0;
    }
    return static_cast<int>(distinct);
}
