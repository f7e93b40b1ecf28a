#include "platform/core/file_replace.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/core/exception.h"
#include "tests/support/temp_folder.h"
#include "tests/support/write_failures.h"

namespace {

std::span<const std::byte> Bytes(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

std::string Text(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

TEST(ReplaceFileContent, WritesThePartsAsANewFileAndLeavesNothingElse) {
    TempFolder folder;
    const std::string a = "header|", b = "", c = std::string(100000, 'x');
    ReplaceFileContent(folder.uat("new.zkr"), {Bytes(a), Bytes(b), Bytes(c)});
    EXPECT_EQ(Text(folder.at("new.zkr")), a + c);
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"new.zkr"}));
}

TEST(ReplaceFileContent, ReplacesAnExistingFileKeepingItsPermissions) {
    TempFolder folder;
    folder.file("old.zkr", "a much longer old content");
    chmod(folder.at("old.zkr").c_str(), 0640);
    ReplaceFileContent(folder.uat("old.zkr"), {Bytes("new")});
    EXPECT_EQ(Text(folder.at("old.zkr")), "new");
    struct stat info {};
    stat(folder.at("old.zkr").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"old.zkr"}));
}

TEST(ReplaceFileContent, ThroughALinkReplacesTheFileItNames) {
    TempFolder folder;
    folder.folder("real");
    folder.file("real/pic.zkr", "old");
    folder.link("real/pic.zkr", "link.zkr");
    ReplaceFileContent(folder.uat("link.zkr"), {Bytes("new")});
    EXPECT_TRUE(std::filesystem::is_symlink(folder.at("link.zkr")));
    EXPECT_EQ(Text(folder.at("real/pic.zkr")), "new");
    EXPECT_EQ(FolderNames(folder.at("real")), (std::vector<std::string>{"pic.zkr"}));
}

// Each failure leaves the old file byte for byte and no new file, and names the file and the reason.
TEST(ReplaceFileContent, AFailedWriteLeavesTheOldFileAndNothingElse) {
    TempFolder folder;
    folder.file("keep.zkr", "old content");
    const std::string big(100000, 'x');
    const auto expectRefused = [&](const std::string& path, const std::string& reason) {
        try {
            ReplaceFileContent(UnicodeString::FromUtf8(path), {Bytes("new "), Bytes(big)});
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + reason);
        }
        EXPECT_EQ(Text(folder.at("keep.zkr")), "old content");
    };

    {
        SCOPED_TRACE("no room: a file size limit stands in for a full disk");
        FileSizeLimit limit(4096);
        expectRefused(folder.at("keep.zkr"), "cannot write the file: File too large");
    }
    {
        SCOPED_TRACE("a folder in the way");
        folder.folder("pic.zkr");
        expectRefused(folder.at("pic.zkr"), "is a folder, not a file");
    }
    {
        SCOPED_TRACE("a missing folder");
        expectRefused(folder.at("missing/pic.zkr"), "cannot create the file: No such file or directory");
    }
    {
        SCOPED_TRACE("a read-only folder");
        ReadOnlyFolder readOnly(folder.path());
        if (readOnly.Writable()) {
            GTEST_LOG_(INFO) << "running as root: permission bits do not stop the write; case left out";
        } else {
            expectRefused(folder.at("keep.zkr"), "cannot create the file: Permission denied");
        }
    }
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"keep.zkr", "pic.zkr"}));
}

} // namespace
