/*
 * Pins down UnicodeString behaviour: SubString's index rule, upper-casing beyond ASCII, lossless
 * UTF-8 round trips, and ToIntDef's parsing and fallback. Each table case runs under SCOPED_TRACE,
 * so a failure names its input.
 */
#include "platform/core/unicode_string.h"

#include <gtest/gtest.h>

namespace {

struct SubStringCase {
    const char16_t* text;
    int index;
    int count;
    const char16_t* expected;
};

TEST(UnicodeString, SubStringFollowsTheCuttingRule) {
    // Indexes are one-based: (6, 4) on "photo.jpg" starts at the '.'. A start below 1 is read as 1
    // with the count unchanged, so (-3, 4) gives "phot". A count past the end is cut at the end. A
    // start past the end, or a count of 0, gives "".
    const SubStringCase cases[] = {
        {u"photo.jpg", 6, 4, u".jpg"},   {u"photo.jpg", 6, 100, u".jpg"}, {u"photo.jpg", 10, 1, u""},
        {u"photo.jpg", 1, 0, u""},       {u"photo.jpg", 0, 3, u"pho"},    {u"photo.jpg", -3, 4, u"phot"},
        {u"abc", 3, 1, u"c"},            {u"", 1, 1, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(UnicodeString(c.text).ToUtf8() + " " + std::to_string(c.index) + "," + std::to_string(c.count));
        EXPECT_EQ(UnicodeString(c.text).SubString(c.index, c.count), UnicodeString(c.expected));
    }
}

TEST(UnicodeString, UpperCaseTakesEveryLetter) {
    EXPECT_EQ(UnicodeString(u"photo.Jpeg").UpperCase(), UnicodeString(u"PHOTO.JPEG"));
    EXPECT_EQ(UnicodeString(u"фото.ЖПГ é").UpperCase(), UnicodeString(u"ФОТО.ЖПГ É"));
}

TEST(UnicodeString, Utf8RoundTripKeepsInvalidBytes) {
    const std::string cases[] = {"plain", "фото.jpg", std::string("bad\xff\xfe.png"), std::string("\xc3"),
                                 std::string("\xed\xa0\x80"), "\xf0\x9f\x98\x80 emoji"};
    for (const auto& bytes : cases) EXPECT_EQ(UnicodeString::FromUtf8(bytes).ToUtf8(), bytes);
    // Length counts UTF-16 units, so "фото", which is 8 bytes in UTF-8, has length 4.
    EXPECT_EQ(UnicodeString::FromUtf8("фото").Length(), 4);
}

TEST(UnicodeString, ToIntDefReadsWholeNumbersOnly) {
    // Leading spaces are skipped but trailing ones fail. "$" and "0x" mark hexadecimal, so "$1F"
    // is 31. 2147483648 is beyond int and gives the default, while -2147483648 fits.
    const std::pair<const char16_t*, int> cases[] = {
        {u"42", 42}, {u"-7", -7}, {u"  15", 15}, {u"$1F", 31}, {u"0x10", 16}, {u"", -1}, {u"12a", -1},
        {u"2147483647", 2147483647}, {u"2147483648", -1}, {u"-2147483648", -2147483647 - 1}, {u"15 ", -1},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(UnicodeString(text).ToUtf8());
        EXPECT_EQ(UnicodeString(text).ToIntDef(-1), expected);
    }
}

} // namespace
