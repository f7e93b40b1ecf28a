#include "platform/core/in_place_write.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/exception.h"

namespace {

// The answers by which a file system says that it cannot reserve room at all (EINVAL is the
// older kernels' way of saying so; the arguments here are never invalid).
bool ReservingUnsupported(int error) { return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL; }

// Writes zeros from oldSize up to newSize and flushes them: once the disk has taken them, their
// room is the file's. The flush matters where the disk says only then that it is full.
int ExtendWithZeros(int fd, off_t oldSize, off_t newSize) {
    static const std::array<char, 65536> zeros{};
    for (off_t at = oldSize; at < newSize;) {
        const auto count = static_cast<std::size_t>(std::min<off_t>(off_t{zeros.size()}, newSize - at));
        const ssize_t written = pwrite(fd, zeros.data(), count, at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        at += written;
    }
    return fdatasync(fd) == 0 ? 0 : errno;
}

// After a refused reservation: a refusal can leave part of the room taken and the file longer.
// Cutting it back to its old size is all its bytes need, since nothing has touched the old ones.
// A cut stamps the file, so its old modification time goes back too: tools that go by it (make,
// rsync, backups) must not take an unchanged file for a changed one. Neither step can fail in a
// way that harms the old bytes, so their failures are not reported over the refusal itself.
void PutBack(int fd, const struct stat& old) {
    struct stat now {};
    if (fstat(fd, &now) != 0) return;
    if (now.st_size > old.st_size) {
        [[maybe_unused]] const int cut = ftruncate(fd, old.st_size);
        if (fstat(fd, &now) != 0) return;
    }
    if (now.st_mtim.tv_sec != old.st_mtim.tv_sec || now.st_mtim.tv_nsec != old.st_mtim.tv_nsec) {
        // The access time is left as it is; only the file's owner (or root) may set times.
        const timespec times[2] = {{0, UTIME_OMIT}, old.st_mtim};
        [[maybe_unused]] const int restored = futimens(fd, times);
    }
}

} // namespace

int ReserveFileSize(int fd, const struct stat& old, off_t newSize, AllocateFunction allocate) {
    if (newSize <= 0) return 0;
    int error;
    do {
        error = allocate(fd, 0, newSize);
    } while (error == EINTR);
    if (ReservingUnsupported(error))
        error = newSize > old.st_size ? ExtendWithZeros(fd, old.st_size, newSize) : 0;
    if (error != 0) PutBack(fd, old);
    return error;
}

void WriteFileInPlace(const UnicodeString& fileName, UniqueFd file,
                      std::initializer_list<std::span<const std::byte>> parts) {
    struct stat old {};
    if (fstat(file.Get(), &old) != 0) ThrowSystemFileError(fileName, "cannot write the file", errno);

    off_t newSize = 0;
    for (const auto& part : parts)
        newSize += static_cast<off_t>(part.size());
    if (const int error = ReserveFileSize(file.Get(), old, newSize, posix_fallocate))
        ThrowSystemFileError(fileName, "cannot write the file", error);

    WriteParts(fileName, file.Get(), parts);
    if (newSize < old.st_size && ftruncate(file.Get(), newSize) != 0)
        ThrowSystemFileError(fileName, "cannot write the file", errno);
    FlushAndClose(fileName, file.Release());
}
