/*
 * Writes byte spans completely through a descriptor, then flushes and closes it; each failure
 * becomes an Exception carrying the system's reason.
 */
#include "platform/core/file_descriptor.h"

#include <cerrno>

#include "platform/core/exception.h"

void WriteParts(const UnicodeString& fileName, int fd, std::initializer_list<std::span<const std::byte>> parts) {
    for (std::span<const std::byte> bytes : parts) {
        while (!bytes.empty()) {
            const ssize_t written = write(fd, bytes.data(), bytes.size());
            // An interrupted write is retried. A zero-byte write is reported with EIO, so the loop
            // cannot spin forever.
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) ThrowSystemFileError(fileName, "cannot write the file", written < 0 ? errno : EIO);
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        }
    }
}

void FlushAndClose(const UnicodeString& fileName, int fd) {
    if (fsync(fd) != 0) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        close(fd);
        ThrowSystemFileError(fileName, "cannot write the file", error);
    }
    if (close(fd) != 0) ThrowSystemFileError(fileName, "cannot write the file", errno);
}
