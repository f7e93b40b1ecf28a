#include "picture_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "exception.h"

OpenedPicture OpenPictureFile(const UnicodeString& fileName) {
    const std::string path = fileName.ToUtf8();
    // O_NONBLOCK: opening a fifo must not wait for a writer; it is refused just below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ThrowFileError(fileName, std::string("cannot open the file: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowFileError(fileName, std::string("cannot open the file: ") + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        ThrowFileError(fileName, S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file");
    }
    if (info.st_size == 0) {
        ::close(fd);
        ThrowFileError(fileName, "the file is empty");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        ThrowFileError(fileName, std::string("cannot open the file: ") + std::strerror(error));
    }
    return OpenedPicture{UniqueFile(file), static_cast<std::int64_t>(info.st_size)};
}

void RequirePictureSizeAllowed(const UnicodeString& fileName, std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0)
        ThrowFileError(fileName, "the picture has no pixels (" + std::to_string(width) + " x " +
                                     std::to_string(height) + ")");
    if (!PictureSizeAllowed(width, height))
        ThrowFileError(fileName, "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels is too large (its 24-bit pixels would exceed 2 GiB)");
}

void AllocatePicture(TBitmap& bitmap, const UnicodeString& fileName, std::int64_t width,
                     std::int64_t height) {
    RequirePictureSizeAllowed(fileName, width, height);
    try {
        bitmap.SetSize(static_cast<int>(width), static_cast<int>(height));
    } catch (const std::bad_alloc&) {
        ThrowFileError(fileName, "not enough memory for a picture of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels");
    }
}
