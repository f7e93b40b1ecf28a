#include "platform/core/file_replace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/exception.h"

namespace {

std::string SystemReason(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// The new file beside the target: a hidden name of the target's own with a random ending.
struct TempFile {
    std::string path;
    int fd = -1;

    ~TempFile() {
        if (fd >= 0) close(fd);
        if (!path.empty()) unlink(path.c_str());
    }
    void Kept() { path.clear(); }
};

// The file a write to path changes: a symbolic link's target, so that the link stays a link.
std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

void OpenBeside(const UnicodeString& fileName, const std::string& target, TempFile& temp) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device seed;
    std::mt19937 random(seed());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder + "." + base + ".";
        for (int i = 0; i < 8; ++i)
            name += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temp.path = name;
            temp.fd = fd;
            return;
        }
        if (errno != EEXIST) ThrowFileError(fileName, SystemReason("cannot create the file", errno));
    }
    ThrowFileError(fileName, "cannot create the file: no free name for the new file beside it");
}

void WriteAll(const UnicodeString& fileName, int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0)
            ThrowFileError(fileName, SystemReason("cannot write the file", written < 0 ? errno : EIO));
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

} // namespace

void ReplaceFileContent(const UnicodeString& fileName,
                        std::initializer_list<std::span<const std::byte>> parts) {
    const std::string target = ResolvedTarget(fileName.ToUtf8());
    struct stat old {};
    const bool existed = stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) ThrowFileError(fileName, "is a folder, not a file");

    TempFile temp;
    OpenBeside(fileName, target, temp);
    if (existed && S_ISREG(old.st_mode)) fchmod(temp.fd, old.st_mode & 07777); // best effort
    for (const auto& part : parts)
        WriteAll(fileName, temp.fd, part);
    if (fsync(temp.fd) != 0) ThrowFileError(fileName, SystemReason("cannot write the file", errno));
    const int fd = temp.fd;
    temp.fd = -1;
    if (close(fd) != 0) ThrowFileError(fileName, SystemReason("cannot write the file", errno));
    if (rename(temp.path.c_str(), target.c_str()) != 0)
        ThrowFileError(fileName, SystemReason("cannot replace the file", errno));
    temp.Kept();

    // The rename itself reaches the disk with the folder's entry (best effort: a failure here
    // loses nothing that the old state had).
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}
