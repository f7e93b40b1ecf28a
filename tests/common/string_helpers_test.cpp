/*
 * Tests the text, path and number helpers against tables of inputs and expected results, with a
 * SCOPED_TRACE on each table row so that a failing case names itself. The cases pin exact edge
 * behaviour: empty inputs, separators longer than one character, offsets that must be clamped,
 * result capacities, and the ends of the integer range. Several tests also check that nothing is
 * written past the count a function reports.
 */
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/path_helpers.h"
#include "common/string_helpers.h"

namespace {

using U = UnicodeString;

// Separators match left to right without overlap, so in "a:::b" with "::" the first two colons cut
// and field 1 is ":b". A negative field, an empty separator, or one that never occurs gives an
// empty field past field 0.
TEST(GetFieldFromString, CutsAtNonOverlappingSeparators) {
    struct Case {
        int field;
        const char16_t* text;
        const char16_t* separator;
        const char16_t* expected;
    };
    const Case cases[] = {
        {1, u"a,,b", u",", u""},    {2, u"a,,b", u",", u"b"},     {3, u"a,,b", u",", u""},
        {0, u"abc", u",", u"abc"},  {1, u"a::b::c", u"::", u"b"}, {2, u"a::b::c", u"::", u"c"},
        {0, u",a", u",", u""},      {2, u"a,b,", u",", u""},      {1, u"a:::b", u"::", u":b"},
        {0, u"", u",", u""},        {0, u"abc", u"", u""},        {-1, u"a,b", u",", u""},
        {1, u"a,b", u"a,b,c", u""}, {1, u"A,b", u"a", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.text).ToUtf8() + " field " + std::to_string(c.field));
        EXPECT_EQ(getFieldFromString(c.field, c.text, c.separator), U(c.expected));
    }
}

// The cut is at the last dot of the whole path, not of the file name, so "/pics.old/photo" keeps
// only "/pics". A path without a dot gives empty text, not the path itself.
TEST(PathHelpers, WithoutExtensionCutsAtTheLastDotAnywhere) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"/pics.old/photo", u"/pics"},
        {u"/pics/photo.jpg", u"/pics/photo"},
        {u"a/b.c.d", u"a/b.c"},
        {u"file", u""},
        {u"name.", u"name"},
        {u".name", u""},
        {u"", u""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(U(path).ToUtf8());
        EXPECT_EQ(without_extension(path), U(expected));
    }
}

// Either slash or backslash ends the folder part, whichever stands last; a trailing separator
// leaves an empty name.
TEST(PathHelpers, FileNameFollowsWhicheverSeparatorStandsLast) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"/a\\b/c.jpg", u"c.jpg"}, {u"/a/b\\c.jpg", u"c.jpg"}, {u"name", u"name"},
        {u"/pics/", u""},           {u"pics\\", u""},           {u"", u""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(U(path).ToUtf8());
        EXPECT_EQ(get_file_name(path), U(expected));
    }
}

TEST(PathHelpers, CountSlashesCountsOnlyTheFolderSeparator) {
    EXPECT_EQ(count_slashes(u"/a/"), 2);
    EXPECT_EQ(count_slashes(u"///"), 3);
    EXPECT_EQ(count_slashes(u"\\a\\b"), 0);
    EXPECT_EQ(count_slashes(u""), 0);
}

// After each match the scan resumes past the inserted text, so "a" to "aa" in "aaa" gives six
// letters and stops. "aa" in "aaa" replaces only the first pair. An empty search string changes
// nothing.
TEST(StrReplace, ReplacesLeftToRightWithoutOverlapOrRescan) {
    struct Case {
        const char16_t* search;
        const char16_t* replacement;
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"ab", u"x", u"abab", u"xx"},    {u"aa", u"b", u"aaa", u"ba"}, {u"abcd", u"x", u"abc", u"abc"},
        {u"a", u"aa", u"aaa", u"aaaaaa"}, {u"b", u"", u"abcb", u"ac"},  {u"x", u"y", u"", u""},
        {u"", u"x", u"abc", u"abc"},      {u"A", u"x", u"aA", u"ax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.text).ToUtf8() + " / " + U(c.search).ToUtf8());
        EXPECT_EQ(str_replace(c.search, c.replacement, c.text), U(c.expected));
    }
}

// SearchString finds the first CRLF-ended line equal to the needle and returns the line that many
// lines away, clamped to the first and last line. With "b" in three lines, offset 5 lands on "c"
// and -3 on "a". INT_MAX and INT_MIN check that the clamp does not overflow, and no match gives
// empty text.
TEST(SearchString, ReturnsTheLineAtAClampedDistance) {
    struct Case {
        const char16_t* needle;
        const char16_t* text;
        int offset;
        const char16_t* expected;
    };
    const char16_t* abc = u"a\r\nb\r\nc\r\n";
    const Case cases[] = {
        {u"b", abc, 1, u"c"},
        {u"b", abc, 5, u"c"},
        {u"b", abc, -3, u"a"},
        {u"a", abc, 0, u"a"},
        {u"b", abc, INT_MAX, u"c"},
        {u"b", abc, INT_MIN, u"a"},
        {u"c", u"a\r\nb\r\nc", 0, u""}, // the last item is no line
        {u"d", abc, 0, u""},
        {u"a", u"", 0, u""},
        {u"", u"a\r\n\r\nb\r\n", 1, u"b"},        // an empty line is a line
        {u"x", u"x\r\ny\r\nx\r\nz\r\n", 1, u"y"}, // the first equal line counts
        {u"a\rb", u"a\rb\r\n", 0, u"a\rb"},       // a lone CR ends nothing
        {u"B", abc, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.needle).ToUtf8() + " offset " + std::to_string(c.offset));
        EXPECT_EQ(SearchString(c.needle, c.text, c.offset), U(c.expected));
    }
}

// Lines L0 to L1999: from L1500, offsets 499 and 1000 both reach the last line; from L1999, -1000
// reaches L999.
TEST(SearchString, HandlesMoreLinesThanAFixedTableWould) {
    U text;
    for (int i = 0; i < 2000; ++i)
        text += U(u"L") + U::FromInt(i) + u"\r\n";
    EXPECT_EQ(SearchString(u"L1500", text, 499), U(u"L1999"));
    EXPECT_EQ(SearchString(u"L1500", text, 1000), U(u"L1999"));
    EXPECT_EQ(SearchString(u"L1999", text, -1000), U(u"L999"));
}

struct ExplodeCase {
    const char16_t* delimiter;
    const char16_t* text;
    int maxCount;
    std::vector<U> items;
};

// Only a one-character delimiter splits; a longer or empty one leaves the text as one item. A
// trailing delimiter adds no item, but a leading or inner one adds an empty item. maxCount caps
// the count, and a cap of zero or below still yields the first item.
TEST(Explode, SplitsAtOneCharacterDelimiters) {
    const ExplodeCase cases[] = {
        {u",", u"a,b,", 100, {u"a", u"b"}},
        {u",", u"a,,b", 100, {u"a", u"", u"b"}},
        {u",", u",a", 100, {u"", u"a"}},
        {u",", u",", 100, {u""}},
        {u",", u"", 100, {}},
        {u",", u"abc", 100, {u"abc"}},
        {u",", u"a,b,c", 2, {u"a", u"b"}},
        {u",", u"a,b", 1, {u"a"}},
        {u",", u"a,b", 0, {u"a"}},
        {u",", u"a,b", INT_MIN, {u"a"}},
        {u"::", u"a::b", 100, {u"a::b"}},
        {u"", u"a,b", 100, {u"a,b"}},
    };
    for (const ExplodeCase& c : cases) {
        SCOPED_TRACE(U(c.text).ToUtf8() + " max " + std::to_string(c.maxCount));
        Orvik_Result result;
        result.maxCount = c.maxCount;
        const int count = explode(c.delimiter, c.text, result);
        ASSERT_EQ(count, static_cast<int>(c.items.size()));
        EXPECT_EQ(result.count, count);
        for (std::size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(result.items[i], c.items[i]) << i;
    }
}

// 150 numbers with maxCount 500: the count still stops at 100.
TEST(Explode, NeverWritesPastItsHundredItems) {
    U text;
    for (int i = 0; i < 150; ++i)
        text += U::FromInt(i) + u",";
    Orvik_Result result;
    result.maxCount = 500;
    EXPECT_EQ(explode(u",", text, result), 100);
    EXPECT_EQ(result.items[0], U(u"0"));
    EXPECT_EQ(result.items[99], U(u"99"));
}

// Slots past the returned count keep their old values, so only result.count items are meaningful.
TEST(Explode, LeavesLaterItemsAsTheyWere) {
    Orvik_Result result;
    result.items[2] = u"old";
    EXPECT_EQ(explode(u",", u"a,b", result), 2);
    EXPECT_EQ(result.items[2], U(u"old"));
}

// A number is read at the start and after each blank. Two blanks in a row, or a leading blank,
// therefore repeat the following number, and a final blank adds nothing. Text that is no number
// reads as 0, and letters after digits are ignored. Values beyond int saturate to INT_MAX or
// INT_MIN. max caps the count; a max of zero or below stores nothing.
TEST(GetIntArrayFromChar, ReadsOneNumberAfterEveryBlank) {
    struct Case {
        const char* text;
        int max;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"10 -20 x 30", 10, {10, -20, 0, 30}},
        {"1 2 3", 2, {1, 2}},
        {"7", 10, {7}},
        {"7 ", 10, {7}},
        {"1  2", 10, {1, 2, 2}},
        {" 5 6", 10, {5, 5, 6}},
        {"+4 12abc", 10, {4, 12}},
        {"", 10, {}},
        {"1 2", 0, {}},
        {"1 2", -3, {}},
        {"99999999999 -99999999999", 10, {INT_MAX, INT_MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " max " + std::to_string(c.max));
        // The 12345 sentinels let the check after the numbers catch a write one past the stored
        // count.
        std::vector<int> array(12, 12345);
        const int stored = getIntArrayFromChar(c.text, array.data(), c.max);
        ASSERT_EQ(stored, static_cast<int>(c.numbers.size()));
        EXPECT_EQ(std::vector<int>(array.begin(), array.begin() + stored), c.numbers);
        EXPECT_EQ(array[static_cast<std::size_t>(stored)], 12345) << "written past the numbers";
    }
}

TEST(GetIntArrayFromChar, NullTextOrArrayStoresNothing) {
    int array[2] = {};
    EXPECT_EQ(getIntArrayFromChar(nullptr, array, 2), 0);
    EXPECT_EQ(getIntArrayFromChar("1 2", nullptr, 2), 0);
}

// Only the low byte counts, so 321 gives "A" and -1 gives the same as 0xFF. Byte 0, whether from 0
// or from 256, gives empty text.
TEST(FromInt2US, TakesTheLowByteInCodePage1251) {
    const std::pair<int, const char16_t*> cases[] = {
        {92, u"\\\\"}, {321, u"A"},  {65, u"A"},        {0, u""},          {256, u""},
        {0xC0, u"А"},  {0xFF, u"я"}, {-1, u"я"},        {0xA8, u"Ё"},      {0xB8, u"ё"},
        {0xB9, u"№"},  {0x88, u"€"}, {0x98, u"\u0098"}, {0x7F, u"\u007F"}, {0x20, u" "},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(fromInt2US(code), U(expected));
    }
}

TEST(Bool2Int, IsOneForTrueAndZeroForFalse) {
    EXPECT_EQ(bool2int(true), 1);
    EXPECT_EQ(bool2int(false), 0);
}

// As with fromInt2US, only the low byte counts: 0x1AB gives "AB", 256 gives "00" and -1 gives
// "FF".
TEST(GetHex, WritesTwoUpperCaseDigitsOfTheLowByte) {
    const std::pair<int, const char16_t*> cases[] = {
        {0, u"00"}, {10, u"0A"}, {171, u"AB"}, {255, u"FF"}, {256, u"00"}, {0x1AB, u"AB"}, {-1, u"FF"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(getHEX(value), U(expected));
    }
}

} // namespace
