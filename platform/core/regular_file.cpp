#include "regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

OpenedFile refused(std::string reason) {
    OpenedFile opened;
    opened.refusal = std::move(reason);
    return opened;
}

OpenedFile systemRefusal(int error) {
    return refused(std::string("cannot open the file: ") + std::strerror(error));
}

OpenedFile kindRefusal(const struct stat& info) {
    return refused(S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file");
}

} // namespace

OpenedFile OpenRegularFile(const UnicodeString& fileName, FileAccess access) {
    const std::string path = fileName.ToUtf8();
    const bool writing = access == FileAccess::CreateOrEmpty;
    struct stat info {};
    // Looked at before opening: opening a fifo waits for its other end, and opening a device
    // can act on it. A missing file is created when writing.
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return kindRefusal(info);
    } else if (!writing || errno != ENOENT) {
        return systemRefusal(errno);
    }
    // The name may have been replaced since: O_NONBLOCK keeps a fifo from blocking the open,
    // the file is emptied only once it is known to be regular, and it is looked at again.
    const int flags = (writing ? O_WRONLY | O_CREAT : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return systemRefusal(errno);
    const auto closedAfter = [fd](OpenedFile refusal) {
        ::close(fd);
        return refusal;
    };
    if (::fstat(fd, &info) != 0) return closedAfter(systemRefusal(errno));
    if (!S_ISREG(info.st_mode)) return closedAfter(kindRefusal(info));
    if (writing && ::ftruncate(fd, 0) != 0) return closedAfter(systemRefusal(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, writing ? "wb" : "rb");
    if (!file) return closedAfter(systemRefusal(errno));
    OpenedFile opened;
    opened.file.reset(file);
    opened.size = writing ? 0 : static_cast<std::int64_t>(info.st_size);
    return opened;
}
