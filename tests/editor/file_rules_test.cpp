/*
 * Checks the editor's file rules against tables of names. EditorFileKindOf sorts a name by the
 * text after its last dot, in any letter case, into a picture, a ZKR file or one to ignore.
 * ZkrSaveName adds ".zkr" unless the name already ends in it. The caption helpers put the path
 * after the editor's title, quoted only for ZKR files. Each case is traced by its name, so a
 * failure shows which one.
 */
#include "editor/file_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorFiles, KindByTheExtensionInAnyCase) {
    const struct {
        const char16_t* name;
        EditorFileKind kind;
    } cases[] = {
        {u"photo.JpEg", EditorFileKind::Picture},    {u"photo.jpg", EditorFileKind::Picture},
        {u"a.png", EditorFileKind::Picture},         {u"a.GIF", EditorFileKind::Picture},
        {u"a.bmp", EditorFileKind::Picture},         {u"pic.zkr", EditorFileKind::Zkr},
        {u"dir.zkr/pic.Zkr", EditorFileKind::Zkr},   {u"photo.tif", EditorFileKind::Ignored},
        {u"photo", EditorFileKind::Ignored},         {u"photo.ZKR.bak", EditorFileKind::Ignored},
        {u"dir.png/photo", EditorFileKind::Ignored}, // the extension runs from the last dot: ".png/photo"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(UnicodeString(c.name).ToUtf8());
        EXPECT_EQ(EditorFileKindOf(c.name), c.kind);
    }
}

// Only the final extension counts, so "pic.zkr.bak" gains another ".zkr". A name that is only
// ".zkr" is kept, while "zkr" with no dot gets the extension added.
TEST(EditorFiles, SaveNamesEndInZkr) {
    const struct {
        const char16_t* name;
        const char16_t* saved;
    } cases[] = {
        {u"pic", u"pic.zkr"},
        {u"pic.ZKR", u"pic.ZKR"},
        {u"pic.Zkr", u"pic.Zkr"},
        {u"pic.zkr.bak", u"pic.zkr.bak.zkr"},
        {u".zkr", u".zkr"},
        {u"zkr", u"zkr.zkr"},
        {u"/pics/a.jpg", u"/pics/a.jpg.zkr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(UnicodeString(c.name).ToUtf8());
        EXPECT_EQ(ZkrSaveName(c.name), UnicodeString(c.saved));
    }
}

TEST(EditorFiles, Captions) {
    EXPECT_EQ(UnicodeString(kEditorCaption), u"Orvik \"Palvex\"");
    EXPECT_EQ(PictureCaption(u"/pics/a.jpg"), u"Orvik Palvex - /pics/a.jpg");
    EXPECT_EQ(ZkrCaption(u"/pics/a.zkr"), u"Orvik \"Palvex\" - /pics/a.zkr");
}

} // namespace
