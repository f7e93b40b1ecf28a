// Files that once broke a reader (found by fuzzing, kept in data/): each must now be refused
// with its reason, under the sanitizers too.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/bitmap.h"
#include "platform/core/exception.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_refusal.h"

namespace {

struct Crasher {
    std::string name;
    std::string file; // in data/; its extension picks the loader
    std::string reason;
};

class CrasherFiles : public ::testing::TestWithParam<Crasher> {};

TEST_P(CrasherFiles, AreRefusedWithTheReason) {
    const std::string path = std::string(ORVIK_TEST_DATA_DIR) + "/" + GetParam().file;
    try {
        TBitmap picture;
        LoadPictureFile(path, picture);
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
