/*
 * Checks the folder listings against temporary trees: which names count as pictures, the
 * one-path-per-line texts the listings return, the order of entries, recursion into sub-folders
 * and how symbolic links are handled. Fixtures build the trees in SetUp and turn relative names
 * into the full paths the listings give. Empty text is the answer for missing or empty folders.
 */
#include "common/folder_listings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/folder_search.h"
#include "tests/support/temp_folder.h"

namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

struct NameCase {
    const char16_t* name;
    bool editor;   // listed with ZKR files
    bool analyser; // listed without them
};

TEST(PictureName, ExtensionTestsCutLikeTheStringType) {
    // Extensions jpg, jpeg, png, bmp and gif count in any case, and zkr only in the Listed mode;
    // the name must end in the extension right after a dot, so a lone ".gif" counts while "gif",
    // "xjpeg", a trailing space or a further extension do not.
    const NameCase cases[] = {
        {u"photo.jpg", true, true},    {u"PHOTO.JPG", true, true},    {u"Photo.Jpg", true, true},
        {u"photo.jpeg", true, true},   {u"PHOTO.JPEG", true, true},   {u"a.png", true, true},
        {u"a.BMP", true, true},        {u"a.Gif", true, true},        {u"plan.zkr", true, false},
        {u"PLAN.ZKR", true, false},    {u"photo.jpe", false, false},  {u"photo.tif", false, false},
        {u"photo.jfif", false, false}, {u"photo.jpg ", false, false}, {u"photo.jpg.txt", false, false},
        {u".gif", true, true},         {u".jpeg", true, true},        {u".zkr", true, false},
        {u"gif", false, false},        {u"jpeg", false, false},       {u"", false, false},
        {u"xjpeg", false, false},      {u"фото.JPG", true, true},     {u"photojpg", false, false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(UnicodeString(c.name).ToUtf8());
        EXPECT_EQ(IsPictureName(c.name, ZkrFiles::Listed), c.editor);
        EXPECT_EQ(IsPictureName(c.name, ZkrFiles::LeftOut), c.analyser);
    }
}

class PictureList : public ::testing::Test {
protected:
    void SetUp() override {
        // A mix of pictures, near-misses and names starting with a dot, which the listings leave
        // out although IsPictureName accepts ".gif".
        for (const char* name : {"photo.jpg", "PHOTO2.JPG", "Photo3.Jpg", "photo.jpeg", "PHOTO.JPEG", "a.png",
                                 "b.BMP", "c.gif", "plan.zkr", "PLAN2.ZKR", "photo.jpe", "photo.tif",
                                 "photo.jfif", "photo.jpg ", "gif", ".gif", ".hidden.jpg", "notes.txt"})
            tmp.file(name);
        // A folder, a pipe and a link to a folder carry picture extensions but are not regular
        // files, so no listing names them; link.png, a link to a file, is listed.
        tmp.folder("pics.jpg");
        tmp.fifo("pipe.png");
        tmp.link("a.png", "link.png");
        tmp.link("pics.jpg", "folderlink.jpg");
    }

    // Turns names into the full paths that the listings print.
    std::vector<std::string> expectedLines(std::vector<std::string> names) const {
        for (std::string& name : names)
            name = tmp.at(name);
        return names;
    }

    TempFolder tmp;
};

TEST_F(PictureList, EditorListsPicturesAndZkrFiles) {
    EXPECT_THAT(LinesOf(GetPicturesFromDirectory(tmp.upath(), ZkrFiles::Listed)),
                UnorderedElementsAreArray(
                    expectedLines({"photo.jpg", "PHOTO2.JPG", "Photo3.Jpg", "photo.jpeg", "PHOTO.JPEG",
                                   "a.png", "b.BMP", "c.gif", "plan.zkr", "PLAN2.ZKR", "link.png"})));
}

TEST_F(PictureList, AnalyserLeavesZkrFilesOut) {
    EXPECT_THAT(
        LinesOf(GetPicturesFromDirectory(tmp.upath(), ZkrFiles::LeftOut)),
        UnorderedElementsAreArray(expectedLines({"photo.jpg", "PHOTO2.JPG", "Photo3.Jpg", "photo.jpeg",
                                                 "PHOTO.JPEG", "a.png", "b.BMP", "c.gif", "link.png"})));
}

TEST_F(PictureList, KeepsTheFolderSearchOrder) {
    std::vector<std::string> searchOrder;
    TSearchRec rec;
    // The reference order is the raw search order filtered by IsPictureName, so the listing must
    // neither sort nor reorder.
    if (FindFirst(tmp.upath() + u"/*.*", faNormal, rec) == 0) {
        do {
            if (IsPictureName(rec.Name, ZkrFiles::Listed)) searchOrder.push_back(tmp.at(rec.Name.ToUtf8()));
        } while (FindNext(rec) == 0);
    }
    FindClose(rec);
    EXPECT_EQ(LinesOf(GetPicturesFromDirectory(tmp.upath(), ZkrFiles::Listed)), searchOrder);
}

TEST_F(PictureList, FolderIsKeptExactlyAsGiven) {
    // Callers never pass a trailing "/", but when one does it is kept and one more is added.
    const std::vector<std::string> lines =
        LinesOf(GetPicturesFromDirectory(tmp.upath() + u"/", ZkrFiles::Listed));
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind(tmp.path() + "//", 0), 0u) << line;
}

TEST(PicturePaths, NamesWithLineBreaksStayWhole) {
    TempFolder tmp;
    // Names with line breaks would split in a line-per-path text; this listing gives each path
    // whole, and "t.jpg\n" is no picture since the name no longer ends in ".jpg".
    for (const char* name : {"a.png", "x\ny.png", "p\rq.gif", "r\r\ns.jpg", "t.jpg\n", "notes\n.txt"})
        tmp.file(name);
    std::vector<std::string> paths;
    for (const UnicodeString& path : GetPicturePathsFromDirectory(tmp.upath(), ZkrFiles::Listed))
        paths.push_back(path.ToUtf8());
    EXPECT_THAT(paths, UnorderedElementsAre(tmp.at("a.png"), tmp.at("x\ny.png"), tmp.at("p\rq.gif"),
                                            tmp.at("r\r\ns.jpg")));
}

TEST(PictureListEmpty, EmptyMissingAndPictureFreeFoldersGiveTheEmptyText) {
    TempFolder tmp;
    tmp.folder("empty");
    tmp.folder("no_pictures");
    tmp.file("no_pictures/notes.txt");
    tmp.file("file.jpg");
    // A plain file given as the folder also gives the empty text.
    for (const char* folder : {"empty", "no_pictures", "missing", "file.jpg"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(GetPicturesFromDirectory(tmp.uat(folder), ZkrFiles::Listed), UnicodeString());
    }
}

// A: a.txt z.txt notes.doc .hidden.txt, B/ (b.txt, C/ (c.txt)), D/ (d.txt), .H/ (h.txt).
class TreeListing : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"A/B/C", "A/D", "A/.H"})
            tmp.folder(folder);
        for (const char* file : {"A/a.txt", "A/z.txt", "A/notes.doc", "A/.hidden.txt", "A/B/b.txt",
                                 "A/B/C/c.txt", "A/D/d.txt", "A/.H/h.txt"})
            tmp.file(file);
        a = tmp.uat("A");
    }

    std::string p(const std::string& relative) const { return tmp.at("A/" + relative); }

    // The lines after the folder's own two files; they come first, in either order.
    std::vector<std::string> afterOwnFiles(const UnicodeString& list) const {
        // Fails and gives nothing when the two own files are missing, so the later checks do not
        // index past the end.
        std::vector<std::string> lines = LinesOf(list);
        if (lines.size() < 2) {
            ADD_FAILURE() << "too few lines";
            return {};
        }
        EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 2),
                    UnorderedElementsAre(p("a.txt"), p("z.txt")));
        return {lines.begin() + 2, lines.end()};
    }

    TempFolder tmp;
    UnicodeString a;
};

TEST_F(TreeListing, FilesWithFoldersListedComeDepthFirst) {
    // Each folder line comes before its files and its sub-folders, files before sub-folders within
    // a folder, and B's and D's subtrees in either order; .H and .hidden.txt never appear.
    const std::vector<std::string> b = {p("B"), p("B/b.txt"), p("B/C"), p("B/C/c.txt")};
    const std::vector<std::string> d = {p("D"), p("D/d.txt")};
    std::vector<std::string> bd = b, db = d;
    bd.insert(bd.end(), d.begin(), d.end());
    db.insert(db.end(), b.begin(), b.end());
    EXPECT_THAT(afterOwnFiles(GetFilesFromDirectory(a, u"*.txt", true, true)), AnyOf(bd, db));
}

TEST_F(TreeListing, FilesWithoutFolderLines) {
    const std::vector<std::string> bd = {p("B/b.txt"), p("B/C/c.txt"), p("D/d.txt")};
    const std::vector<std::string> db = {p("D/d.txt"), p("B/b.txt"), p("B/C/c.txt")};
    EXPECT_THAT(afterOwnFiles(GetFilesFromDirectory(a, u"*.txt", true, false)), AnyOf(bd, db));
}

TEST_F(TreeListing, FilesWithoutRecursionIgnoreTheFolderFlag) {
    // Without recursion only the folder's own files are listed, whatever the folder-line flag
    // says.
    for (bool listFolders : {false, true})
        EXPECT_THAT(afterOwnFiles(GetFilesFromDirectory(a, u"*.txt", false, listFolders)), IsEmpty());
}

TEST_F(TreeListing, FileMaskSelectsByName) {
    // The mask applies to file names in every folder: "*.doc" finds only A's notes.doc, and "?"
    // matches exactly one character.
    EXPECT_THAT(LinesOf(GetFilesFromDirectory(a, u"*.doc", true, false)), ElementsAre(p("notes.doc")));
    EXPECT_THAT(LinesOf(GetFilesFromDirectory(a, u"?.txt", false, false)),
                UnorderedElementsAre(p("a.txt"), p("z.txt")));
}

TEST_F(TreeListing, DirsWithRecursionPutEachFolderBeforeItsInside) {
    // A parent folder precedes its sub-folders; the order of B and D is free.
    EXPECT_THAT(LinesOf(GetDirsFromDirectory(a, true)),
                AnyOf(ElementsAre(p("B"), p("B/C"), p("D")), ElementsAre(p("D"), p("B"), p("B/C"))));
}

TEST_F(TreeListing, DirsWithoutRecursionGiveTheImmediateSubFolders) {
    EXPECT_THAT(LinesOf(GetDirsFromDirectory(a, false)), UnorderedElementsAre(p("B"), p("D")));
}

TEST_F(TreeListing, MissingFolderGivesTheEmptyText) {
    EXPECT_EQ(GetFilesFromDirectory(tmp.uat("missing"), u"*.*", true, true), UnicodeString());
    EXPECT_EQ(GetDirsFromDirectory(tmp.uat("missing"), true), UnicodeString());
    // A folder with no sub-folders also gives the empty text.
    EXPECT_EQ(GetDirsFromDirectory(tmp.uat("A/B/C"), true), UnicodeString());
}

// A/B holds links back to itself and to A, and one to its sibling D.
class LinkedTree : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.folder("A/B");
        tmp.folder("A/D");
        tmp.file("A/B/b.txt");
        tmp.file("A/D/d.txt");
        // Link targets are relative to the link's folder: "." is B itself, ".." is A, and "../D"
        // is A/D.
        tmp.link(".", "A/B/self");
        tmp.link("..", "A/B/up");
        tmp.link(tmp.at("A"), "A/B/absolute_up");
        tmp.link("../D", "A/B/toD");
        a = tmp.uat("A");
    }
    std::string p(const std::string& relative) const { return tmp.at("A/" + relative); }

    TempFolder tmp;
    UnicodeString a;
};

TEST_F(LinkedTree, LinksBackToAnAncestorAreListedButNotEntered) {
    // All four links are listed as folders, yet nothing beneath self, up or absolute_up shows, so
    // a link back to B or its ancestors is never entered.
    EXPECT_THAT(LinesOf(GetDirsFromDirectory(a, true)),
                UnorderedElementsAre(p("B"), p("B/self"), p("B/up"), p("B/absolute_up"), p("B/toD"), p("D")));
}

TEST_F(LinkedTree, FileListingFollowsOtherLinksOnce) {
    // toD leads outside B's ancestry and is followed, giving d.txt a second path; self and up are
    // not followed, so b.txt appears once.
    EXPECT_THAT(LinesOf(GetFilesFromDirectory(a, u"*.txt", true, false)),
                UnorderedElementsAre(p("B/b.txt"), p("B/toD/d.txt"), p("D/d.txt")));
}

} // namespace
