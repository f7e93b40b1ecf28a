#include "platform/core/file_replace.h"

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "platform/core/exception.h"
#include "platform/core/file_descriptor.h"
#include "platform/core/replace_way.h"
#include "tests/support/case_name.h"
#include "tests/support/ordinary_user.h"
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

struct stat StatOf(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) ADD_FAILURE() << "no file " << path;
    return info;
}

// A file's extended attributes and ACL by name, with their values; security labels, which the
// system gives each new file, are left out.
std::map<std::string, std::string> Attributes(const std::string& path) {
    std::map<std::string, std::string> attributes;
    std::string names(65536, '\0');
    const ssize_t listed = listxattr(path.c_str(), names.data(), names.size());
    if (listed < 0) return attributes;
    for (std::size_t at = 0; at < static_cast<std::size_t>(listed);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        if (name.starts_with("security.")) continue;
        std::string value(65536, '\0');
        const ssize_t size = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        attributes[name] = size < 0 ? "<unreadable>" : value.substr(0, static_cast<std::size_t>(size));
    }
    return attributes;
}

// A POSIX ACL as the kernel stores it in system.posix_acl_access and _default: a version, then
// entries of tag, permission bits and user or group id, ordered by tag: the owner, one more user,
// the owning group, the mask and the others.
std::string AclValue(uid_t user, unsigned ownerBits, unsigned userBits, unsigned groupBits,
                     unsigned otherBits) {
    const auto u16 = [](unsigned v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    const auto u32 = [&](std::uint32_t v) { return u16(v & 0xffff) + u16(v >> 16); };
    constexpr std::uint32_t kNoId = 0xffffffff;
    const auto entry = [&](unsigned tag, unsigned bits, std::uint32_t id) {
        return u16(tag) + u16(bits) + u32(id);
    };
    return u32(2) + entry(0x01, ownerBits, kNoId) + entry(0x02, userBits, user) +
           entry(0x04, groupBits, kNoId) + entry(0x10, groupBits | userBits, kNoId) +
           entry(0x20, otherBits, kNoId);
}

// Sets an attribute for a case, or skips the test where the file system takes none of its kind.
void SetAttribute(const std::string& path, const std::string& name, const std::string& value) {
    if (setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0) return;
    if (errno == ENOTSUP) GTEST_SKIP() << "the file system here takes no " << name;
    throw std::runtime_error("cannot set " + name + " on " + path);
}

// Every name under folder, as a path relative to it, sorted; links are listed, not followed.
std::vector<std::string> AllNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a save said: "" when it wrote the file, else the exception's message.
std::string SaveMessage(const std::string& path, const std::string& content) {
    try {
        ReplaceFileContent(UnicodeString::FromUtf8(path), {Bytes(content)});
        return "";
    } catch (const Exception& e) {
        return e.what();
    }
}

const std::string kNewContent = "new content " + std::string(5000, 'n');

TEST(ReplaceFileContent, WritesThePartsOneAfterTheOther) {
    TempFolder folder;
    const std::string a = "header|", b = "", c = std::string(100000, 'x');
    ReplaceFileContent(folder.uat("new.zkr"), {Bytes(a), Bytes(b), Bytes(c)});
    EXPECT_EQ(Text(folder.at("new.zkr")), a + c);
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"new.zkr"}));
}

TEST(ChooseReplaceWay, RewritesInPlaceOnlyWhereANewFileWouldLoseSomething) {
    struct Case {
        const char* name;
        ReplaceFacts facts;
        ReplaceWay way;
    };
    constexpr ReplaceWay kNew = ReplaceWay::NewFileRenamedOver, kInPlace = ReplaceWay::InPlace;
    const Case cases[] = {
        {"a missing file is made new", {false, true, 1, true}, kNew},
        {"a missing file is made new also where the folder refuses it", {false, false, 1, true}, kNew},
        {"a file with one name whose owner a new file can take", {true, true, 1, true}, kNew},
        {"a folder that may not be written", {true, false, 1, true}, kInPlace},
        {"other names", {true, true, 2, true}, kInPlace},
        {"an owner, group, mode, attribute or ACL a new file cannot take", {true, true, 1, false}, kInPlace},
        {"all of them", {true, false, 3, false}, kInPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseReplaceWay(c.facts), c.way);
    }
}

// Saves that succeed, whoever runs the tests.
struct SaveCase {
    std::string name;
    std::function<void(const TempFolder&)> arrange;
    std::string saveAt;                   // the name the save is given
    std::string writes;                   // the file that holds the new content afterwards
    bool inPlace = false;                 // that file keeps its inode; else a new file took its name
    std::vector<std::string> sameContent; // its other names, which show the new content too
    std::vector<std::string> links;       // names that are still symbolic links
    std::vector<std::string> names;       // everything in the folder afterwards
};

std::string LongName(std::size_t bytes) { return std::string(bytes - 4, 'n') + ".zkr"; }

void OldFile(const TempFolder& folder, const std::string& name, std::size_t bytes = 20) {
    folder.file(name, std::string(bytes, 'o'));
    chmod(folder.at(name).c_str(), 0640);
}

void HardLink(const TempFolder& folder, const std::string& existing, const std::string& name) {
    if (link(folder.at(existing).c_str(), folder.at(name).c_str()) != 0) throw std::runtime_error("no hard link");
}

std::vector<SaveCase> SaveCases() {
    const std::string n246 = LongName(246), n255 = LongName(255);
    return {
        {"NewFile", [](const TempFolder&) {}, "new.zkr", "new.zkr", false, {}, {}, {"new.zkr"}},
        {"NewFileWithA255ByteName", [](const TempFolder&) {}, n255, n255, false, {}, {}, {n255}},
        {"FileWithA246ByteName", [=](const TempFolder& f) { OldFile(f, n246); }, n246, n246, false, {}, {},
         {n246}},
        {"FileWithA255ByteName", [=](const TempFolder& f) { OldFile(f, n255); }, n255, n255, false, {}, {},
         {n255}},
        {"FileWithAnotherNameGrows",
         [](const TempFolder& f) {
             OldFile(f, "a.zkr");
             HardLink(f, "a.zkr", "b.zkr");
         },
         "a.zkr", "a.zkr", true, {"b.zkr"}, {}, {"a.zkr", "b.zkr"}},
        {"FileWithAnotherNameShrinks",
         [](const TempFolder& f) {
             OldFile(f, "a.zkr", 20000);
             HardLink(f, "a.zkr", "b.zkr");
         },
         "b.zkr", "a.zkr", true, {"b.zkr"}, {}, {"a.zkr", "b.zkr"}},
        {"LinkToAFile",
         [](const TempFolder& f) {
             f.folder("real");
             OldFile(f, "real/pic.zkr");
             f.link("real/pic.zkr", "link.zkr");
         },
         "link.zkr", "real/pic.zkr", false, {}, {"link.zkr"}, {"link.zkr", "real", "real/pic.zkr"}},
        {"LinkToNoFileYet",
         [](const TempFolder& f) {
             f.folder("real");
             f.link("real/pic.zkr", "link.zkr");
         },
         "link.zkr", "real/pic.zkr", false, {}, {"link.zkr"}, {"link.zkr", "real", "real/pic.zkr"}},
        {"AbsoluteLinkToNoFileYet",
         [](const TempFolder& f) {
             f.folder("real");
             f.link(f.at("real/pic.zkr"), "link.zkr");
         },
         "link.zkr", "real/pic.zkr", false, {}, {"link.zkr"}, {"link.zkr", "real", "real/pic.zkr"}},
        {"ChainOfLinksToNoFileYet", // each link read relative to its own folder
         [](const TempFolder& f) {
             f.folder("real");
             f.link("real/step.zkr", "link.zkr");
             f.link("pic.zkr", "real/step.zkr");
         },
         "link.zkr", "real/pic.zkr", false, {}, {"link.zkr", "real/step.zkr"},
         {"link.zkr", "real", "real/pic.zkr", "real/step.zkr"}},
        {"FileWithAUserAttribute",
         [](const TempFolder& f) {
             OldFile(f, "pic.zkr");
             SetAttribute(f.at("pic.zkr"), "user.note", "x");
         },
         "pic.zkr", "pic.zkr", false, {}, {}, {"pic.zkr"}},
        {"FileWithAnAccessAcl",
         [](const TempFolder& f) {
             OldFile(f, "pic.zkr");
             SetAttribute(f.at("pic.zkr"), "system.posix_acl_access",
                          AclValue(TheOrdinaryUser().uid, 6, 4, 4, 0));
         },
         "pic.zkr", "pic.zkr", false, {}, {}, {"pic.zkr"}},
        {"FileWithoutTheAclItsFolderGivesNewFiles", // a new file beside it inherits one
         [](const TempFolder& f) {
             f.folder("box");
             SetAttribute(f.at("box"), "system.posix_acl_default",
                          AclValue(TheOrdinaryUser().uid, 7, 6, 5, 5));
             OldFile(f, "box/pic.zkr");
             removexattr(f.at("box/pic.zkr").c_str(), "system.posix_acl_access");
         },
         "box/pic.zkr", "box/pic.zkr", false, {}, {}, {"box", "box/pic.zkr"}},
        {"LinkToAFileWithAnotherName",
         [](const TempFolder& f) {
             f.folder("real");
             OldFile(f, "real/pic.zkr");
             HardLink(f, "real/pic.zkr", "real/copy.zkr");
             f.link("real/pic.zkr", "link.zkr");
         },
         "link.zkr", "real/pic.zkr", true, {"real/copy.zkr"}, {"link.zkr"},
         {"link.zkr", "real", "real/copy.zkr", "real/pic.zkr"}},
    };
}

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class ReplaceFileContentSaves : public ::testing::TestWithParam<SaveCase> {};

TEST_P(ReplaceFileContentSaves, WriteTheFileKeepingItsNamesLinksOwnerAndMode) {
    const SaveCase& c = GetParam();
    TempFolder folder;
    c.arrange(folder);
    if (IsSkipped()) return;
    const bool existed = std::filesystem::exists(folder.at(c.writes));
    struct stat before {};
    if (existed) before = StatOf(folder.at(c.writes));
    const std::map<std::string, std::string> attributes = Attributes(folder.at(c.writes));

    ASSERT_EQ(SaveMessage(folder.at(c.saveAt), kNewContent), "");

    EXPECT_EQ(Text(folder.at(c.writes)), kNewContent);
    for (const std::string& name : c.sameContent)
        EXPECT_EQ(Text(folder.at(name)), kNewContent) << name;
    for (const std::string& name : c.links)
        EXPECT_TRUE(std::filesystem::is_symlink(folder.at(name))) << name;
    const struct stat after = StatOf(folder.at(c.writes));
    EXPECT_TRUE(S_ISREG(after.st_mode));
    if (existed) {
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace) << "the file was written "
                                                            << (c.inPlace ? "as a new file" : "in place");
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        EXPECT_EQ(Attributes(folder.at(c.writes)), attributes);
    }
    EXPECT_EQ(AllNames(folder.path()), c.names);
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceFileContentSaves, ::testing::ValuesIn(SaveCases()), CaseName());

// Saves that are refused, whoever runs the tests: the old file stays byte for byte, links stay
// links, no new file is left, and the message names the file and the reason.
struct RefusalCase {
    std::string name;
    std::function<void(const TempFolder&)> arrange;
    std::string saveAt;
    rlim_t fileSizeLimit; // 0: none; else it stands in for a full disk
    std::string reason;
    std::vector<std::string> names;
    bool needsRoot = false; // only root may arrange it
};

// A socket bound at path, left there when its descriptor is closed.
void Socket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM, 0));
    if (!fd || bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot make a socket");
}

std::vector<RefusalCase> RefusalCases() {
    const auto nothing = [](const TempFolder&) {};
    return {
        {"FullDisk", nothing, "keep.zkr", 4096, "cannot write the file: File too large", {"keep.zkr"}},
        {"FullDiskForAFileWithAnotherName", [](const TempFolder& f) { HardLink(f, "keep.zkr", "other.zkr"); },
         "keep.zkr", 4096, "cannot write the file: File too large", {"keep.zkr", "other.zkr"}},
        {"FolderInTheWay", [](const TempFolder& f) { f.folder("pic.zkr"); }, "pic.zkr", 0,
         "is a folder, not a file", {"keep.zkr", "pic.zkr"}},
        {"MissingFolder", nothing, "missing/pic.zkr", 0, "cannot create the file: No such file or directory",
         {"keep.zkr"}},
        {"LinkIntoAMissingFolder", [](const TempFolder& f) { f.link("missing/pic.zkr", "link.zkr"); }, "link.zkr",
         0, "cannot create the file: No such file or directory", {"keep.zkr", "link.zkr"}},
        {"LinkToAFolder",
         [](const TempFolder& f) {
             f.folder("sub");
             f.link("sub", "link.zkr");
         },
         "link.zkr", 0, "is a folder, not a file", {"keep.zkr", "link.zkr", "sub"}},
        {"LinkToItself", [](const TempFolder& f) { f.link("loop.zkr", "loop.zkr"); }, "loop.zkr", 0,
         "cannot follow the link: Too many levels of symbolic links", {"keep.zkr", "loop.zkr"}},
        // A fifo without a reader: opening it to write would hold the window for good.
        {"Fifo", [](const TempFolder& f) { f.fifo("pic.zkr"); }, "pic.zkr", 0, "is not a regular file",
         {"keep.zkr", "pic.zkr"}},
        {"LinkToAFifo",
         [](const TempFolder& f) {
             f.fifo("pipe");
             f.link("pipe", "link.zkr");
         },
         "link.zkr", 0, "is not a regular file", {"keep.zkr", "link.zkr", "pipe"}},
        {"Socket", [](const TempFolder& f) { Socket(f.at("pic.zkr")); }, "pic.zkr", 0,
         "is not a regular file", {"keep.zkr", "pic.zkr"}},
        {"Device", // as /dev/null is
         [](const TempFolder& f) {
             if (mknod(f.at("null.zkr").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                 throw std::runtime_error("cannot make a device node");
         },
         "null.zkr", 0, "is not a regular file", {"keep.zkr", "null.zkr"}, true},
    };
}

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class ReplaceFileContentRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReplaceFileContentRefusals, LeaveTheOldFileAndNothingElse) {
    const RefusalCase& c = GetParam();
    if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "needs root, as the tests run in CI";
    TempFolder folder;
    folder.file("keep.zkr", "old content");
    // Long ago, so that a stamp of today cannot fall within the clock's grain of its own time.
    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.at("keep.zkr").c_str(), longAgo, 0), 0);
    c.arrange(folder);
    // Each name's kind, inode and modification time: links stay links, a fifo or device stays
    // what it was, and nothing looks changed to tools that go by the time.
    const auto kinds = [&] {
        std::map<std::string, std::tuple<mode_t, ino_t, time_t, long>> found;
        for (const std::string& name : AllNames(folder.path())) {
            const struct stat info = StatOf(folder.at(name));
            found[name] = {info.st_mode & S_IFMT, info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
        }
        return found;
    };
    const auto kindsBefore = kinds();

    std::string message;
    {
        std::optional<FileSizeLimit> limit;
        if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
        message = SaveMessage(folder.at(c.saveAt), "new " + std::string(100000, 'x'));
    }

    EXPECT_EQ(message, folder.at(c.saveAt) + ": " + c.reason);
    EXPECT_EQ(Text(folder.at("keep.zkr")), "old content");
    EXPECT_EQ(kinds(), kindsBefore);
    EXPECT_EQ(AllNames(folder.path()), c.names);
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceFileContentRefusals, ::testing::ValuesIn(RefusalCases()), CaseName());

// Root may give any file any owner: a save over another user's file leaves it theirs, with its
// permission bits, the set-user-ID and set-group-ID bits included (a change of owner clears them).
// Root may write any file, a read-only one too.
TEST(ReplaceFileContentAsRoot, KeepsAnotherUsersFileTheirs) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, as the tests run in CI";
    const OrdinaryUser other = TheOrdinaryUser();
    for (const mode_t mode : {mode_t{0604}, mode_t{06755}, mode_t{0444}}) {
        SCOPED_TRACE(mode);
        TempFolder folder;
        folder.file("theirs.zkr", "old content");
        ASSERT_EQ(chown(folder.at("theirs.zkr").c_str(), other.uid, other.gid), 0);
        ASSERT_EQ(chmod(folder.at("theirs.zkr").c_str(), mode), 0);
        const ino_t oldInode = StatOf(folder.at("theirs.zkr")).st_ino;

        ASSERT_EQ(SaveMessage(folder.at("theirs.zkr"), kNewContent), "");

        const struct stat after = StatOf(folder.at("theirs.zkr"));
        EXPECT_EQ(Text(folder.at("theirs.zkr")), kNewContent);
        EXPECT_EQ(after.st_uid, other.uid);
        EXPECT_EQ(after.st_gid, other.gid);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_NE(after.st_ino, oldInode) << "root can give a new file the owner: it replaces the old one";
        EXPECT_EQ(AllNames(folder.path()), (std::vector<std::string>{"theirs.zkr"}));
    }
}

// Saves by an ordinary user, in the folder "box" of the modes given.
struct UserCase {
    std::string name;
    mode_t fileMode;   // 0: no file there yet
    bool rootsFile;    // the file belongs to root (a case only root can arrange); else to the user
    mode_t folderMode; // 0555: the user may not write the folder
    rlim_t fileSizeLimit;
    std::string reason; // "": the save writes the file
    bool inPlace;
    bool userAttribute = false; // the file carries one
};

std::vector<UserCase> UserCases() {
    return {
        {"WritableFileInAFolderItMayNotWrite", 0644, false, 0555, 0, "", true},
        {"ReadOnlyFileInAFolderItMayNotWrite", 0444, false, 0555, 0,
         "cannot open the file for writing: Permission denied", false},
        {"ReadOnlyFileInAFolderItMayWrite", 0444, false, 0777, 0,
         "cannot open the file for writing: Permission denied", false},
        {"NewFileInAFolderItMayNotWrite", 0, false, 0555, 0, "cannot create the file: Permission denied", false},
        {"FullDiskInAFolderItMayNotWrite", 0644, false, 0555, 4096, "cannot write the file: File too large", false},
        {"OwnFileInAFolderItMayWrite", 0640, false, 0777, 0, "", false},
        {"AnotherUsersWritableFile", 0666, true, 0777, 0, "", true},
        // Its attribute cannot be read to be copied: only the file itself keeps it.
        {"WriteOnlyFileWithAUserAttribute", 0200, false, 0777, 0, "", true, true},
    };
}

void PrintTo(const UserCase& c, std::ostream* out) { *out << c.name; }

class ReplaceFileContentAsOrdinaryUser : public ::testing::TestWithParam<UserCase> {};

TEST_P(ReplaceFileContentAsOrdinaryUser, WritesWhereTheFileMayBeWrittenAndKeepsItsOwner) {
    const UserCase& c = GetParam();
    if (c.rootsFile && geteuid() != 0) GTEST_SKIP() << "only root can arrange another user's file";
    const OrdinaryUser user = TheOrdinaryUser();
    TempFolder folder;
    chmod(folder.path().c_str(), 0755);
    folder.folder("box");
    const std::string path = folder.at("box/pic.zkr");
    struct stat before {};
    if (c.fileMode) {
        folder.file("box/pic.zkr", "old content");
        if (!c.rootsFile) {
            ASSERT_EQ(chown(path.c_str(), user.uid, user.gid), 0);
        }
        chmod(path.c_str(), c.fileMode);
        if (c.userAttribute) SetAttribute(path, "user.note", "x");
        const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
        utimensat(AT_FDCWD, path.c_str(), longAgo, 0);
        if (IsSkipped()) return;
        before = StatOf(path);
    }
    const std::map<std::string, std::string> attributes = Attributes(path);
    chmod(folder.at("box").c_str(), c.folderMode);

    const std::optional<std::string> message = RunAsOrdinaryUser([&] {
        std::optional<FileSizeLimit> limit;
        if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
        return SaveMessage(path, kNewContent);
    });
    chmod(folder.at("box").c_str(), 0755);
    if (!message) GTEST_SKIP() << "cannot run as an ordinary user here";

    EXPECT_EQ(*message, c.reason.empty() ? "" : path + ": " + c.reason);
    const std::vector<std::string> names = c.fileMode || c.reason.empty() ? std::vector<std::string>{"pic.zkr"}
                                                                          : std::vector<std::string>{};
    EXPECT_EQ(FolderNames(folder.at("box")), names);
    if (!c.fileMode) return;
    EXPECT_EQ(Text(path), c.reason.empty() ? kNewContent : "old content");
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(Attributes(path), attributes);
    EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace || !c.reason.empty())
        << "a refused save replaced the file";
    if (!c.reason.empty()) {
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec)
            << "a refused save stamped the file as changed";
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceFileContentAsOrdinaryUser, ::testing::ValuesIn(UserCases()),
                         CaseName());

} // namespace
