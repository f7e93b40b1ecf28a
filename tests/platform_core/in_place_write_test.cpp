#include "platform/core/in_place_write.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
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

struct OpenFile {
    explicit OpenFile(const std::string& path) : fd(open(path.c_str(), O_WRONLY | O_CLOEXEC)) {}
    ~OpenFile() { close(fd); }
    int fd;
};

TEST(ReserveFileSize, GrowsTheFileWithZerosAndLeavesItsBytes) {
    for (const AllocateFunction allocate : {AllocateFunction{posix_fallocate}, AllocateFunction{CannotReserve}}) {
        SCOPED_TRACE(allocate == CannotReserve ? "zeros written past the end" : "posix_fallocate");
        TempFolder folder;
        folder.file("pic.zkr", "old content");
        OpenFile file(folder.at("pic.zkr"));
        EXPECT_EQ(ReserveFileSize(file.fd, 11, 200000, allocate), 0);
        EXPECT_EQ(Text(folder.at("pic.zkr")), "old content" + std::string(200000 - 11, '\0'));
        EXPECT_EQ(ReserveFileSize(file.fd, 200000, 5, allocate), 0) << "a file that shrinks keeps its size";
        EXPECT_EQ(Text(folder.at("pic.zkr")).size(), 200000u);
    }
}

TEST(ReserveFileSize, RefusedForWantOfRoomLeavesTheFileAsItWas) {
    for (const AllocateFunction allocate : {AllocateFunction{posix_fallocate}, AllocateFunction{CannotReserve}}) {
        SCOPED_TRACE(allocate == CannotReserve ? "zeros written past the end" : "posix_fallocate");
        TempFolder folder;
        folder.file("pic.zkr", "old content");
        OpenFile file(folder.at("pic.zkr"));
        {
            FileSizeLimit diskFull(100000);
            EXPECT_EQ(ReserveFileSize(file.fd, 11, 200000, allocate), EFBIG);
        }
        EXPECT_EQ(Text(folder.at("pic.zkr")), "old content");
    }
}

} // namespace
