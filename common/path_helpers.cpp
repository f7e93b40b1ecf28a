/*
 * Three text-only path operations, each one search over the path's code units; no file or folder
 * is opened or checked.
 */
#include "common/path_helpers.h"

#include <algorithm>

UnicodeString without_extension(const UnicodeString& path) {
    // Example: "a.b/c" finds the dot at 1 and gives "a", because the search does not stop at
    // separators.
    const std::size_t dot = path.units().rfind(u'.');
    if (dot == std::u16string::npos) return {};
    return UnicodeString(path.units().substr(0, dot));
}

UnicodeString get_file_name(const UnicodeString& path) {
    const std::size_t separator = path.units().find_last_of(u"\\/");
    if (separator == std::u16string::npos) return path;
    return UnicodeString(path.units().substr(separator + 1));
}

int count_slashes(const UnicodeString& text) {
    return static_cast<int>(std::count(text.units().begin(), text.units().end(), u'/'));
}
