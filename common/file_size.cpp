#include "common/file_size.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder, like anything else that is not a regular file, has no size of its own: 0.
std::int64_t getFileSize(const UnicodeString& path) {
    if (path.IsEmpty()) return 0;
    const std::string name = path.ToUtf8();
    struct stat info {};
    // Checked before opening: opening a fifo or a device could block or act on the device.
    if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    const int file = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return 0;
    const bool known = fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    close(file);
    return known ? static_cast<std::int64_t>(info.st_size) : 0;
}

UnicodeString ShowSizeNBytes(std::int64_t bytes) {
    constexpr std::int64_t kKilo = 1024, kMega = 1024 * 1024, kGiga = 1024 * 1024 * 1024;
    if (bytes < kKilo) return UnicodeString::FromInt(bytes) + u" байт";
    if (bytes < kMega) return UnicodeString::FromInt(bytes / kKilo) + u" КБ";
    if (bytes < kGiga) return UnicodeString::FromInt(bytes / kMega) + u" МБ";
    return UnicodeString::FromInt(bytes);
}
