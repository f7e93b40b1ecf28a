/*
 * Finds the running program's path through /proc/self/exe and cuts any path to its folder at the
 * last "/".
 */
#include "executable_path.h"

#include <climits>
#include <unistd.h>

UnicodeString ExeName() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // A failed or empty readlink gives empty text. readlink adds no terminating zero, so the
    // length bounds the view.
    if (length <= 0) return {};
    return UnicodeString::FromUtf8(std::string_view(buffer, static_cast<std::size_t>(length)));
}

UnicodeString ExtractFileDir(const UnicodeString& path) {
    const std::size_t slash = path.units().rfind(u'/');
    if (slash == std::u16string::npos) return {};
    // Example: "/bin" gives "/" and "a/b" gives "a".
    if (slash == 0) return UnicodeString(u"/");
    return UnicodeString(path.units().substr(0, slash));
}
