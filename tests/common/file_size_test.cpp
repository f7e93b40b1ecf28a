/*
 * Checks getFileSize, which gives a file's size in 64 bits and 0 for anything but a readable
 * regular file, and ShowSizeNBytes, which writes a byte count with a unit.
 */
#include <cstdint>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_size.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(GetFileSize, SparseFileBeyondFourGigabytesGivesItsWholeSize) {
    TempFolder tmp;
    // 5 GiB and 123 bytes needs more than 32 bits; ftruncate makes the file sparse, so its data
    // need not be written.
    constexpr std::int64_t kSize = (std::int64_t{5} << 30) + 123;
    const int file = open(tmp.at("big").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(file, 0);
    const bool grown = ftruncate(file, kSize) == 0;
    close(file);
    if (!grown) GTEST_SKIP() << "this file system cannot hold a sparse 5 GiB file";
    EXPECT_EQ(getFileSize(tmp.uat("big")), kSize);
}

TEST(GetFileSize, GivesZeroForAnythingButAReadableRegularFile) {
    TempFolder tmp;
    tmp.file("three", "abc");
    tmp.file("empty", "");
    tmp.folder("folder");
    tmp.fifo("pipe");
    tmp.link("three", "link");
    EXPECT_EQ(getFileSize(tmp.uat("three")), 3);
    // A symbolic link is followed to the file it names.
    EXPECT_EQ(getFileSize(tmp.uat("link")), 3);
    EXPECT_EQ(getFileSize(tmp.uat("empty")), 0);
    EXPECT_EQ(getFileSize(tmp.uat("missing")), 0);
    EXPECT_EQ(getFileSize(tmp.uat("folder")), 0);
    EXPECT_EQ(getFileSize(tmp.uat("pipe")), 0); // and does not wait for a writer
    EXPECT_EQ(getFileSize(UnicodeString()), 0);
}

TEST(GetFileSize, UnreadableFileGivesZero) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder tmp;
    tmp.file("locked", "abc");
    // Mode 0 takes read access away from everyone but root, hence the skip above.
    ASSERT_EQ(chmod(tmp.at("locked").c_str(), 0), 0);
    EXPECT_EQ(getFileSize(tmp.uat("locked")), 0);
}

TEST(ShowSizeNBytes, ChangesUnitAtEveryBoundary) {
    // Below 1024 the count is shown in bytes, then in whole kilobytes and megabytes rounded down
    // (1536 gives 1); from 2^30 only the digits are expected, and negative counts keep the byte
    // unit.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 байт"},
        {1023, "1023 байт"},
        {1024, "1 КБ"},
        {1536, "1 КБ"},
        {(1 << 20) - 1, "1023 КБ"},
        {1 << 20, "1 МБ"},
        {(1 << 30) - 1, "1023 МБ"},
        {1 << 30, "1073741824"},
        {std::int64_t{5} << 40, "5497558138880"},
        {INT64_MAX, "9223372036854775807"},
        {-5, "-5 байт"},
        {INT64_MIN, "-9223372036854775808 байт"},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(ShowSizeNBytes(bytes).ToUtf8(), expected);
    }
}

} // namespace
