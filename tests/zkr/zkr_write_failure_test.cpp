// A save that fails while writing leaves the file that was there, and nothing else.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/exception.h"
#include "test_pictures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/write_failures.h"
#include "zkr/zkr_file.h"

namespace {

// The earlier file holds four bytes, far fewer than a ZKR file, so any partial write over it would
// show up in ReadFileBytes.
TEST(ZkrFileWriteFailure, KeepsTheEarlierFileByteForByteAndLeavesNoNewFile) {
    TempFolder folder;
    const std::vector<std::uint8_t> earlier = {9, 8, 7, 6};
    WriteFileBytes(folder.at("work.zkr"), earlier);
    // A directory under a file name gives a second kind of failure, since the save cannot write a
    // file there.
    folder.folder("dir.zkr");
    const std::vector<std::uint8_t> pixels = zkr_test::PhotoLikePicture(240, 160, 3);
    const std::vector<ZKR_RECT> records = {{20, 30, 80, 50, 100}};
    const auto save = [&](const std::string& path) {
        WriteZkrFile(UnicodeString::FromUtf8(path), 240, 160, 60, records, pixels.data(), 90);
    };

    {
        // Within this scope writes past 1024 bytes fail with the error text the message below ends
        // in.
        FileSizeLimit diskFull(1024);
        try {
            save(folder.at("work.zkr"));
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      folder.at("work.zkr") + ": cannot write the file: File too large");
        }
    }
    // The size limit has ended by now, so this failure comes from the directory alone.
    EXPECT_THROW(save(folder.at("dir.zkr")), Exception);
    EXPECT_EQ(ReadFileBytes(folder.at("work.zkr")), earlier);
    // Only the two names set up above remain, so neither failed save left a partial or extra file
    // behind.
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"dir.zkr", "work.zkr"}));

    // With no limit in force the same save succeeds.
    save(folder.at("work.zkr"));
    EXPECT_EQ(ReadZkrFile(folder.uat("work.zkr")).records, records);
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"dir.zkr", "work.zkr"}));
}

// A file with a second name is rewritten in place, so that both names keep showing one file; a
// full disk refuses the save before the first old byte changes.
TEST(ZkrFileWriteFailure, AFileWithAnotherNameKeepsItsBytesOnAFullDiskAndBothNamesOnASave) {
    TempFolder folder;
    const std::vector<std::uint8_t> earlier = {9, 8, 7, 6};
    WriteFileBytes(folder.at("work.zkr"), earlier);
    // A hard link gives the same file a second name, and the test stops here if the system refuses
    // it.
    ASSERT_EQ(link(folder.at("work.zkr").c_str(), folder.at("copy.zkr").c_str()), 0);
    const std::vector<std::uint8_t> pixels = zkr_test::PhotoLikePicture(240, 160, 3);
    const std::vector<ZKR_RECT> records = {{20, 30, 80, 50, 100}};
    const auto save = [&] { WriteZkrFile(folder.uat("work.zkr"), 240, 160, 60, records, pixels.data(), 90); };

    {
        FileSizeLimit diskFull(1024);
        try {
            save();
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), folder.at("work.zkr") + ": cannot write the file: File too large");
        }
    }
    EXPECT_EQ(ReadFileBytes(folder.at("work.zkr")), earlier);

    save();
    EXPECT_EQ(ReadZkrFile(folder.uat("copy.zkr")).records, records);
    // The save through work.zkr reads back through copy.zkr with identical bytes, so both names
    // still show one file.
    EXPECT_EQ(ReadFileBytes(folder.at("copy.zkr")), ReadFileBytes(folder.at("work.zkr")));
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"copy.zkr", "work.zkr"}));
}

} // namespace
