/*
 * Text helpers for picture paths, plus a count of distinct colours that passes the pixels to a
 * ColourTable sized for the whole picture.
 */
#include "common/picture_helpers.h"

#include <cstddef>
#include <cstdint>

#include "common/colour_table.h"

UnicodeString get_extension(UnicodeString fileName) {
    const std::size_t dot = fileName.units().rfind(u'.');
    // Example: "a.b/c" gives ".b/c", because the search crosses separators.
    if (dot == std::u16string::npos) return {};
    return UnicodeString(fileName.units().substr(dot));
}

UnicodeString get_dir_name(UnicodeString path) {
    const std::size_t slash = path.units().rfind(u'/');
    if (slash == std::u16string::npos) return path;
    return UnicodeString(path.units().substr(0, slash));
}

int countColors(const unsigned char* pixels, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // The product is taken in 64 bits: 50000 x 50000 = 2500000000 pixels would overflow int.
    const std::int64_t pixelCount = static_cast<std::int64_t>(width) * height;
    ColourTable table(pixelCount, false);
    table.add(pixels, static_cast<std::size_t>(pixelCount));
    return static_cast<int>(table.distinct());
}
