/*
 * Tests StepInPictureList, which finds the current name in a list of lines by exact,
 * case-sensitive comparison and returns the index one step forward or back. The index wraps at
 * either end of the list. It returns no index when the name is absent or the list is empty.
 */
#include "common/picture_list_step.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureListStep, NextAndPreviousWrapAround) {
    const std::vector<UnicodeString> lines = {u"/p/a.jpg", u"/p/b.zkr", u"/p/c.png"};
    const struct {
        const char16_t* current;
        int step;
        std::optional<std::size_t> expected;
    } cases[] = {
        {u"/p/a.jpg", +1, 1},
        {u"/p/c.png", +1, 0},
        {u"/p/a.jpg", -1, 2},
        {u"/p/b.zkr", -1, 0},
        {u"/p/A.jpg", +1, std::nullopt}, // exact comparison: case counts
        {u"/p/gone.jpg", -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << UnicodeString(c.current).ToUtf8() << " " << c.step);
        EXPECT_EQ(StepInPictureList(lines, c.current, c.step), c.expected);
    }
}

TEST(PictureListStep, OnePictureStepsToItselfAndAnEmptyListToNothing) {
    EXPECT_EQ(StepInPictureList({u"a.gif"}, u"a.gif", +1), 0u);
    EXPECT_EQ(StepInPictureList({u"a.gif"}, u"a.gif", -1), 0u);
    EXPECT_EQ(StepInPictureList({}, u"a.gif", +1), std::nullopt);
}

TEST(PictureListStep, TheFirstEqualLineCounts) {
    // With "a" at indices 1 and 3, the step starts from index 1 and gives 2; it does not wrap past
    // index 3 to 0.
    EXPECT_EQ(StepInPictureList({u"x", u"a", u"y", u"a"}, u"a", +1), 2u);
}

} // namespace
