#include "platform/core/file_replace.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/exception.h"
#include "platform/core/file_descriptor.h"
#include "platform/core/in_place_write.h"
#include "platform/core/replace_way.h"

namespace {

// The folder part of a path, with its trailing '/' ("" for a bare name, which lies in the
// current folder).
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save to path writes: where its chain of symbolic links ends, whether or not a file
// is there yet, so that every link stays a link and leads to the saved file.
std::string LinkedFile(const UnicodeString& fileName, std::string path) {
    for (int hop = 0; hop < 40; ++hop) { // the kernel's own limit on a chain of links
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        char linked[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), linked, sizeof linked);
        if (length < 0) ThrowSystemFileError(fileName, "cannot follow the link", errno);
        if (static_cast<std::size_t>(length) == sizeof linked)
            ThrowSystemFileError(fileName, "cannot follow the link", ENAMETOOLONG);
        const std::string next(linked, static_cast<std::size_t>(length));
        path = !next.empty() && next.front() == '/' ? next : FolderPart(path) + next;
    }
    ThrowSystemFileError(fileName, "cannot follow the link", ELOOP);
}

bool FolderWritable(const std::string& target) {
    const std::string folder = FolderPart(target);
    return faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The new file beside the target: a hidden name of fixed length (so a target name as long as the
// file system allows still leaves room for it), made only if no file has that name yet.
struct TempFile {
    std::string path;
    UniqueFd fd;

    ~TempFile() { Discard(); }
    void Discard() {
        fd.Reset();
        if (!path.empty()) unlink(path.c_str());
        path.clear();
    }
    void Kept() { path.clear(); }
};

void OpenBeside(const UnicodeString& fileName, const std::string& target, TempFile& temp) {
    std::random_device seed;
    std::mt19937 random(seed());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = FolderPart(target) + ".orvik-save-";
        for (int i = 0; i < 8; ++i)
            name += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temp.path = name;
            temp.fd.Reset(fd);
            return;
        }
        if (errno != EEXIST) ThrowSystemFileError(fileName, "cannot create the file", errno);
    }
    ThrowFileError(fileName, "cannot create the file: no free name for the new file beside it");
}

// Gives the new file the old one's owner, group and permission bits (in this order: a change of
// owner clears the set-user-ID and set-group-ID bits). Tells whether all of them hold.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
    struct stat made {};
    if (fstat(fd, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    if (fchmod(fd, old.st_mode & 07777) != 0 || fstat(fd, &made) != 0) return false;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
           (made.st_mode & 07777) == (old.st_mode & 07777);
}

// The rename reaches the disk with the folder's entry (best effort: a failure here loses nothing
// that the old state had).
void FlushFolder(const std::string& target) {
    const std::string folder = FolderPart(target);
    const int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}

} // namespace

void ReplaceFileContent(const UnicodeString& fileName,
                        std::initializer_list<std::span<const std::byte>> parts) {
    const std::string target = LinkedFile(fileName, fileName.ToUtf8());
    struct stat old {};
    const bool existed = stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) ThrowFileError(fileName, "is a folder, not a file");

    ReplaceFacts facts;
    facts.fileExists = existed && S_ISREG(old.st_mode);
    if (facts.fileExists) {
        facts.folderWritable = FolderWritable(target);
        facts.linkCount = old.st_nlink;
    }
    // Whether the new file can take the old one's owner shows only once it exists.
    TempFile temp;
    if (ChooseReplaceWay(facts) == ReplaceWay::NewFileRenamedOver) {
        OpenBeside(fileName, target, temp);
        if (facts.fileExists) facts.ownerAndModeKept = TakeOwnerAndMode(temp.fd.Get(), old);
    }
    if (ChooseReplaceWay(facts) == ReplaceWay::InPlace) {
        temp.Discard();
        WriteFileInPlace(fileName, target, parts);
        return;
    }

    WriteParts(fileName, temp.fd.Get(), parts);
    FlushAndClose(fileName, temp.fd.Release());
    if (rename(temp.path.c_str(), target.c_str()) != 0)
        ThrowSystemFileError(fileName, "cannot replace the file", errno);
    temp.Kept();
    FlushFolder(target);
}
