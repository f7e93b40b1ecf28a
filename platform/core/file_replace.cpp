#include "platform/core/file_replace.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/core/exception.h"
#include "platform/core/file_attributes.h"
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

// Gives the new file what the old one carries: its owner and group, then its permission bits (a
// change of owner clears the set-user-ID and set-group-ID bits), then its extended attributes and
// ACL (whose mask is the mode's group bits). Tells whether all of them hold.
bool TakeWhatTheFileCarries(int oldFd, int newFd, const struct stat& old) {
    struct stat made {};
    if (fstat(newFd, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        fchown(newFd, old.st_uid, old.st_gid) != 0)
        return false;
    if (fchmod(newFd, old.st_mode & 07777) != 0 || !CopyExtendedAttributes(oldFd, newFd) ||
        fstat(newFd, &made) != 0)
        return false;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
           (made.st_mode & 07777) == (old.st_mode & 07777);
}

// Opens the existing target for writing, without emptying it, as a plain write would: what that
// open refuses (permission bits, an ACL, a read-only mount, an immutable file) refuses the save.
// The caller has seen a regular file there; O_NONBLOCK keeps a fifo put in its place meanwhile
// from holding the window, and the check after the open refuses it.
UniqueFd OpenForWriting(const UnicodeString& fileName, const std::string& target, struct stat& old) {
    UniqueFd file(open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file) ThrowSystemFileError(fileName, "cannot open the file for writing", errno);
    if (fstat(file.Get(), &old) != 0)
        ThrowSystemFileError(fileName, "cannot open the file for writing", errno);
    if (!S_ISREG(old.st_mode)) ThrowFileError(fileName, "is not a regular file");
    return file;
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
    // Only a regular file is replaced: a fifo, socket or device is neither opened nor replaced.
    if (existed && S_ISDIR(old.st_mode)) ThrowFileError(fileName, "is a folder, not a file");
    if (existed && !S_ISREG(old.st_mode)) ThrowFileError(fileName, "is not a regular file");

    ReplaceFacts facts;
    UniqueFd oldFile;
    if (existed) {
        oldFile = OpenForWriting(fileName, target, old);
        facts.fileExists = true;
        facts.folderWritable = FolderWritable(target);
        facts.linkCount = old.st_nlink;
    }
    // Whether the new file can take what the old one carries shows only once it exists.
    TempFile temp;
    if (ChooseReplaceWay(facts) == ReplaceWay::NewFileRenamedOver) {
        OpenBeside(fileName, target, temp);
        if (existed) facts.everythingKept = TakeWhatTheFileCarries(oldFile.Get(), temp.fd.Get(), old);
    }
    if (ChooseReplaceWay(facts) == ReplaceWay::InPlace) {
        temp.Discard();
        WriteFileInPlace(fileName, std::move(oldFile), parts);
        return;
    }
    oldFile.Reset();

    WriteParts(fileName, temp.fd.Get(), parts);
    FlushAndClose(fileName, temp.fd.Release());
    if (rename(temp.path.c_str(), target.c_str()) != 0)
        ThrowSystemFileError(fileName, "cannot replace the file", errno);
    temp.Kept();
    FlushFolder(target);
}
