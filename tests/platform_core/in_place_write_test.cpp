#include "platform/core/in_place_write.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"
#include "tests/support/write_failures.h"

namespace {

// A file system that cannot reserve room (as posix_fallocate answers on one).
int CannotReserve(int, off_t, off_t) { return EOPNOTSUPP; }

std::string Text(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Both ways of reserving room: the file system's own, and the zeros written where it has none.
struct ReserveWay {
    const char* name;
    AllocateFunction allocate;
};
const ReserveWay kReserveWays[] = {{"posix_fallocate", posix_fallocate},
                                   {"zeros written past the end", CannotReserve}};

// A file of 11 bytes of old content in a folder of its own, open for writing, last modified long
// ago (so that a stamp of today cannot fall within the clock's grain of its own time).
class OldFile {
public:
    OldFile() {
        folder_.file("pic.zkr", "old content");
        fd_ = open(folder_.at("pic.zkr").c_str(), O_WRONLY | O_CLOEXEC);
        const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
        futimens(fd_, longAgo);
    }
    ~OldFile() { close(fd_); }
    OldFile(const OldFile&) = delete;
    OldFile& operator=(const OldFile&) = delete;

    int Fd() const { return fd_; }
    struct stat Stat() const {
        struct stat info {};
        fstat(fd_, &info);
        return info;
    }
    std::string Content() const { return Text(folder_.at("pic.zkr")); }

private:
    TempFolder folder_;
    int fd_ = -1;
};

TEST(ReserveFileSize, GrowsTheFileWithZerosAndLeavesItsBytes) {
    for (const ReserveWay& way : kReserveWays) {
        SCOPED_TRACE(way.name);
        OldFile file;
        EXPECT_EQ(ReserveFileSize(file.Fd(), file.Stat(), 200000, way.allocate), 0);
        EXPECT_EQ(file.Content(), "old content" + std::string(200000 - 11, '\0'));
        EXPECT_EQ(ReserveFileSize(file.Fd(), file.Stat(), 5, way.allocate), 0)
            << "a file that shrinks keeps its size";
        EXPECT_EQ(file.Content().size(), 200000u);
    }
}

TEST(ReserveFileSize, RefusedForWantOfRoomLeavesTheFileAsItWas) {
    for (const ReserveWay& way : kReserveWays) {
        SCOPED_TRACE(way.name);
        OldFile file;
        const struct stat before = file.Stat();
        {
            FileSizeLimit diskFull(100000);
            EXPECT_EQ(ReserveFileSize(file.Fd(), before, 200000, way.allocate), EFBIG);
        }
        EXPECT_EQ(file.Content(), "old content");
        const struct stat after = file.Stat();
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec)
            << "a refusal left the file stamped as changed";
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
}

} // namespace
