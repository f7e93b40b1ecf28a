// Faults every loader meets before its format matters: the file is missing, a folder, empty,
// a fifo, or holds another format than its extension says.
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/bitmap.h"
#include "platform/core/exception.h"
#include "platform/core/gif_image.h"
#include "platform/core/jpeg_image.h"
#include "platform/core/png_image.h"
#include "tests/support/photo_like.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// Pairs a file extension with a call that loads a named file through one picture class, and the
// exact message that class gives when the file holds PNG bytes.
struct Loader {
    const char* extension;
    std::function<void(const UnicodeString&)> load;
    std::string wrongContentReason; // what the loader says of a PNG under its extension
};

// Each lambda builds a fresh picture object on every call, so no state carries from one refusal to
// the next.
std::vector<Loader> loaders() {
    return {
        {".bmp",
         [](const UnicodeString& n) {
             TBitmap b;
             b.LoadFromFile(n);
         },
         "not a BMP file (it does not start with \"BM\")"},
        {".png",
         [](const UnicodeString& n) {
             TPngImage p;
             p.LoadFromFile(n);
         },
         ""},
        {".jpg",
         [](const UnicodeString& n) {
             TJPEGImage j;
             j.LoadFromFile(n);
         },
         "Not a JPEG file: starts with 0x89 0x50"},
        {".gif",
         [](const UnicodeString& n) {
             TGIFImage g;
             g.LoadFromFile(n);
         },
         "cannot read the GIF header: Data is not in GIF format"},
    };
}

// Turns a load into the message of the Exception it throws; any other exception type is not caught
// here and fails the test instead.
std::string refusal(const Loader& loader, const std::string& path) {
    try {
        loader.load(UnicodeString::FromUtf8(path));
    } catch (const Exception& e) {
        return e.what();
    }
    // No expected reason equals this text, so a loader that accepts a bad file shows up as a
    // mismatch rather than a silent pass.
    return "(accepted)";
}

TEST(PictureFiles, EveryLoaderRefusesWhatIsNoPictureFile) {
    TempFolder dir;
    WriteFileBytes(dir.at("empty"), {});
    // Opening a fifo for reading waits for a writer, so this case expects a refusal where a loader
    // that simply opened the file would hang.
    ASSERT_EQ(mkfifo(dir.at("fifo").c_str(), 0600), 0);
    ::mkdir(dir.at("folder.x").c_str(), 0700);
    WriteFileBytes(dir.at("png"), EncodePng(PngRecipeFromBitmap(MakePhotoLike(8, 8))));
    for (const Loader& loader : loaders()) {
        SCOPED_TRACE(loader.extension);
        const std::string missing = dir.at(std::string("missing") + loader.extension);
        // Every message begins with the full path the loader was given, so each expected text is
        // built from that same path.
        EXPECT_EQ(refusal(loader, missing), missing + ": cannot open the file: No such file or directory");
        EXPECT_EQ(refusal(loader, dir.at("folder.x")), dir.at("folder.x") + ": is a folder, not a file");
        EXPECT_EQ(refusal(loader, dir.at("empty")), dir.at("empty") + ": the file is empty");
        EXPECT_EQ(refusal(loader, dir.at("fifo")), dir.at("fifo") + ": is not a regular file");
        // An empty reason marks the PNG loader, for which the PNG file is not wrong content, so
        // the check runs only for the other three loaders.
        if (!loader.wrongContentReason.empty()) {
            EXPECT_EQ(refusal(loader, dir.at("png")), dir.at("png") + ": " + loader.wrongContentReason);
        }
    }
}

TEST(PictureFiles, NamesThatAreNotUtf8StillOpen) {
    TempFolder dir;
    const std::string path = dir.at("caf\xE9.png"); // Latin-1 byte, invalid as UTF-8
    const TBitmap source = MakePhotoLike(5, 4);
    WriteFileBytes(path, EncodePng(PngRecipeFromBitmap(source)));
    TPngImage png;
    // The path goes through FromUtf8 although its bytes are not valid UTF-8; the load succeeding
    // shows that the name still reaches the same file.
    png.LoadFromFile(UnicodeString::FromUtf8(path));
    EXPECT_EQ(png.Width(), 5);
}

} // namespace
