// Files that once broke a reader (found by fuzzing, kept in data/): each must now be refused
// with its reason, under the sanitizers too.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/bitmap.h"
#include "platform/core/exception.h"
#include "platform/core/gif_image.h"
#include "platform/core/jpeg_image.h"
#include "platform/core/png_image.h"
#include "tests/support/case_name.h"

namespace {

struct Crasher {
    std::string name;
    std::string file; // in data/; its extension picks the loader
    std::string reason;
};

void load(const std::string& path) {
    const UnicodeString name = UnicodeString::FromUtf8(path);
    const std::string extension = path.substr(path.rfind('.'));
    if (extension == ".bmp") {
        TBitmap bitmap;
        bitmap.LoadFromFile(name);
    } else if (extension == ".png") {
        TPngImage png;
        png.LoadFromFile(name);
    } else if (extension == ".gif") {
        TGIFImage gif;
        gif.LoadFromFile(name);
    } else {
        TJPEGImage jpeg;
        jpeg.LoadFromFile(name);
    }
}

class CrasherFiles : public ::testing::TestWithParam<Crasher> {};

TEST_P(CrasherFiles, AreRefusedWithTheReason) {
    const std::string path = std::string(ORVIK_TEST_DATA_DIR) + "/" + GetParam().file;
    try {
        load(path);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), path + ": " + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(FoundByFuzzing, CrasherFiles,
                         ::testing::Values(
                             // Both sides near 2^31: their product overflowed in the size check.
                             Crasher{"BmpSidesNear2G", "sides_near_2g.bmp",
                                     "a picture of 2130706443 x 2030634243 pixels is too large (its 24-bit "
                                     "pixels would exceed 2 GiB)"}),
                         CaseName());

} // namespace
