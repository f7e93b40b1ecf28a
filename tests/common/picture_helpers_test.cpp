#include "common/picture_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct TextCase {
    const char16_t* text;
    const char16_t* expected;
};

TEST(GetExtension, IsTheLastDotAndWhatFollowsIt) {
    const TextCase cases[] = {
        {u"photo.jpg", u".jpg"},
        {u"Photo.JPEG", u".JPEG"},
        {u"archive.tar.gz", u".gz"},
        {u"/pics.old/photo", u".old/photo"}, // a dot in a folder is found when the name has none
        {u"photo", u""},
        {u"photo.", u"."},
        {u".png", u".png"},
        {u"", u""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
        EXPECT_EQ(get_extension(c.text), UnicodeString(c.expected));
    }
}

TEST(GetDirName, IsTheTextBeforeTheLastSlash) {
    const TextCase cases[] = {
        {u"/pics/photo.jpg", u"/pics"},
        {u"pics/photo.jpg", u"pics"},
        {u"/pics/", u"/pics"}, // a trailing separator is the last one
        {u"/photo.jpg", u""},
        {u"photo.jpg", u"photo.jpg"},
        {u"pics\\photo.jpg", u"pics\\photo.jpg"}, // a backslash is an ordinary character here
        {u"", u""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
        EXPECT_EQ(get_dir_name(c.text), UnicodeString(c.expected));
    }
}

TEST(CountColors, CountsDistinctThreeByteValues) {
    const std::uint8_t twoColours[] = {1, 2, 3, 3, 2, 1, 1, 2, 3};
    EXPECT_EQ(countColors(twoColours, 3, 1), 2); // the same bytes in another order are another colour
    EXPECT_EQ(countColors(twoColours, 1, 1), 1);
    EXPECT_EQ(countColors(twoColours, 0, 1), 0);
    EXPECT_EQ(countColors(twoColours, 3, 0), 0);
    EXPECT_EQ(countColors(nullptr, 0, 0), 0);

    const std::vector<std::uint8_t> flat(640 * 480 * 3, 77);
    EXPECT_EQ(countColors(flat.data(), 640, 480), 1);
}

TEST(CountColors, FindsEveryColourOfAFullPaletteTwiceInARow) {
    std::vector<std::uint8_t> everyColour(std::size_t{3} << 24);
    for (std::uint32_t key = 0; key < (1u << 24); ++key) {
        everyColour[3 * key] = static_cast<std::uint8_t>(key >> 16);
        everyColour[3 * key + 1] = static_cast<std::uint8_t>(key >> 8);
        everyColour[3 * key + 2] = static_cast<std::uint8_t>(key);
    }
    EXPECT_EQ(countColors(everyColour.data(), 4096, 4096), 16777216);
    // Nothing of the first call's table may survive into the second.
    EXPECT_EQ(countColors(everyColour.data(), 4096, 4096), 16777216);
    EXPECT_EQ(countColors(everyColour.data(), 4096, 1), 4096);
}

} // namespace
