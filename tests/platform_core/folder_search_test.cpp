/*
 * Checks the wildcard matcher against a table of pattern and name pairs. Also checks the folder
 * search (FindFirst, FindNext, FindClose) over a temporary folder holding a plain file, a hidden
 * file, two folders, a pipe and three symbolic links. The search tests gather each returned entry
 * into a map keyed by name, so order does not matter and duplicates are caught. They then compare
 * the names and attribute bits for each attribute mask. The failure tests check that a search that
 * finds nothing still lets FindNext and FindClose be called.
 */
#include "platform/core/folder_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

using ::testing::UnorderedElementsAre;

struct WildcardCase {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
};

TEST(Wildcard, FollowsTheWindowsRules) {
    // Matching is case-sensitive. "*.*" also matches names with no dot and the empty name. "?"
    // stands for exactly one character, so "?.txt" rejects ".txt". Brackets and backslashes are
    // literal. A non-ASCII letter counts as one character.
    const WildcardCase cases[] = {
        {u"*.*", u"photo.jpg", true},
        {u"*.*", u"README", true},
        {u"*.*", u".hidden", true},
        {u"*.*", u"", true},
        {u"*", u"anything.at.all", true},
        {u"*.txt", u"a.txt", true},
        {u"*.txt", u".txt", true},
        {u"*.txt", u"a.TXT", false},
        {u"*.txt", u"a.txt.bak", false},
        {u"*.txt", u"atxt", false},
        {u"?.txt", u"a.txt", true},
        {u"?.txt", u"ab.txt", false},
        {u"?.txt", u".txt", false},
        {u"a*b*c", u"axxbyyc", true},
        {u"a*b*c", u"axxbyy", false},
        {u"*a*a", u"aaaa", true},
        {u"a*", u"a", true},
        {u"", u"", true},
        {u"", u"a", false},
        {u"[a].txt", u"[a].txt", true},
        {u"[a].txt", u"a.txt", false},
        {u"a\\b", u"a\\b", true},
        {u"фото*", u"фото.jpg", true},
        {u"?", u"ж", true},
    };
    for (const WildcardCase& c : cases) {
        SCOPED_TRACE(UnicodeString(c.pattern).ToUtf8() + " / " + UnicodeString(c.name).ToUtf8());
        // The name comes first and the pattern second.
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches);
    }
}

// Every entry the search returns, by name, with its attribute bits.
std::map<std::string, int> searchAll(const UnicodeString& path, int attr) {
    std::map<std::string, int> found;
    TSearchRec rec;
    // FindClose is called even when FindFirst fails, so a search that finds nothing still passes
    // through FindClose.
    if (FindFirst(path, attr, rec) == 0) {
        do {
            // emplace reports false for a name already in the map, so an entry returned twice
            // fails the test.
            EXPECT_TRUE(found.emplace(rec.Name.ToUtf8(), rec.Attr).second)
                << "returned twice: " << rec.Name.ToUtf8();
        } while (FindNext(rec) == 0);
    }
    FindClose(rec);
    return found;
}

class FolderSearch : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.file("plain.txt");
        tmp.file(".hidden.txt");
        tmp.folder("sub");
        tmp.folder(".hidden_sub");
        tmp.fifo("pipe");
        // These are symbolic links: one to a folder, one to a file and, below, one whose target
        // does not exist.
        tmp.link("sub", "link_to_sub");
        tmp.link("plain.txt", "link_to_file");
        tmp.link("nowhere", "dangling");
    }
    TempFolder tmp;
};

TEST_F(FolderSearch, NormalMaskGivesOrdinaryFilesOnly) {
    // Hidden names, folders, the pipe and the dangling link are left out. The link to a file
    // counts as an ordinary file with no attribute bits.
    const std::map<std::string, int> expected = {{"plain.txt", 0}, {"link_to_file", 0}};
    EXPECT_EQ(searchAll(tmp.upath() + u"/*.*", faNormal), expected);
}

TEST_F(FolderSearch, DirectoryMaskGivesFoldersAndFilesButNoHiddenOrSystemEntries) {
    // Links are reported as their targets, so the link to the folder carries faDirectory. The dot
    // entries appear; the hidden folder does not.
    const std::map<std::string, int> expected = {
        {".", faDirectory},   {"..", faDirectory},          {"plain.txt", 0},
        {"sub", faDirectory}, {"link_to_sub", faDirectory}, {"link_to_file", 0},
    };
    EXPECT_EQ(searchAll(tmp.upath() + u"/*.*", faDirectory), expected);
}

TEST_F(FolderSearch, AnyFileMaskShowsHiddenAndSystemBits) {
    const std::map<std::string, int> found = searchAll(tmp.upath() + u"/*.*", faAnyFile);
    EXPECT_EQ(found.at(".hidden.txt"), faHidden);
    EXPECT_EQ(found.at(".hidden_sub"), faHidden | faDirectory);
    EXPECT_EQ(found.at("pipe"), faSysFile);
    EXPECT_EQ(found.at("dangling"), faSysFile);
    // That is the eight entries made in SetUp plus "." and "..".
    EXPECT_EQ(found.size(), 10u);
}

TEST_F(FolderSearch, PatternNarrowsTheNames) {
    EXPECT_EQ(searchAll(tmp.upath() + u"/*.txt", faNormal), (std::map<std::string, int>{{"plain.txt", 0}}));
    // Name matching is case-sensitive here too, as in the wildcard table.
    EXPECT_TRUE(searchAll(tmp.upath() + u"/*.TXT", faNormal).empty());
}

TEST_F(FolderSearch, LinkedFolderHasTheIdentityOfItsTarget) {
    TSearchRec rec;
    // A path with no wildcard names the link itself, so the search yields exactly that one entry.
    ASSERT_EQ(FindFirst(tmp.upath() + u"/link_to_sub", faDirectory, rec), 0);
    TFileIdentity target;
    ASSERT_TRUE(GetFileIdentity(tmp.uat("sub"), target));
    EXPECT_EQ(rec.Identity, target);
    EXPECT_NE(FindNext(rec), 0);
    FindClose(rec);
}

TEST(FolderSearchFailure, MissingFolderOrFileFindsNothingAndEndsCleanly) {
    TempFolder tmp;
    tmp.file("file.txt");
    // A missing folder, a file used as a folder, and a pattern that no name matches.
    for (const UnicodeString& path : {tmp.uat("missing/*.*"), tmp.uat("file.txt/*.*"), tmp.uat("none*")}) {
        SCOPED_TRACE(path.ToUtf8());
        TSearchRec rec;
        EXPECT_NE(FindFirst(path, faDirectory, rec), 0);
        EXPECT_NE(FindNext(rec), 0);
        FindClose(rec);
        // Calling FindClose a second time on the same record is expected to be harmless.
        FindClose(rec);
    }
}

TEST(FolderSearchFailure, EmptyFolderUnderNormalMaskFindsNothing) {
    TempFolder tmp;
    TSearchRec rec;
    // Under faNormal the dot entries are excluded too, so an empty folder yields no entry at all.
    EXPECT_NE(FindFirst(tmp.upath() + u"/*.*", faNormal, rec), 0);
}

} // namespace
