#include "common/picture_decoding.h"
#include "platform/core/exception.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PictureDecoding, ExtensionChoosesTheDecoder) {
    struct Case {
        const char16_t* name;
        PictureKind kind;
    };
    const Case cases[] = {
        {u"a.png", PictureKind::Png},
        {u"a.PNG", PictureKind::Png},
        {u"a.jpg", PictureKind::Jpeg},
        {u"a.Jpeg", PictureKind::Jpeg},
        {u"a.gif", PictureKind::Gif},
        {u"a.bmp", PictureKind::Bmp},
        {u"a.tif", PictureKind::Unknown},
        {u"a.jpe", PictureKind::Unknown},
        {u"photo", PictureKind::Unknown},
        {u"", PictureKind::Unknown},
        {u"/pics.png/photo", PictureKind::Unknown}, // ".png/photo"
        {u"a.png ", PictureKind::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(UnicodeString(c.name).ToUtf8());
        EXPECT_EQ(PictureKindOf(c.name), c.kind);
    }
}

// An unknown extension is no error: the caller says "wrong extension" in its own way, and the
// bitmap it passed keeps its picture. A known one that cannot be read names the file.
TEST(PictureDecoding, UnknownExtensionLeavesTheBitmapAndBadFilesNameThemselves) {
    TempFolder folder;
    folder.file("notes.txt", "not a picture");
    folder.file("photo.png", "not a png either");
    TBitmap bitmap;
    bitmap.SetSize(3, 2);

    EXPECT_FALSE(LoadPictureByExtension(folder.uat("notes.txt"), bitmap));
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);

    try {
        LoadPictureByExtension(folder.uat("photo.png"), bitmap);
        ADD_FAILURE() << "a text file named .png decoded";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()).rfind(folder.at("photo.png") + ": ", 0), 0u) << error.what();
    }
    EXPECT_EQ(bitmap.Width(), 3);
}

} // namespace
