// The selection shape's arithmetic: the part of its rectangle a widget holds, and what it paints.
#include "platform/gui/shape_geometry.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Shorthand for the largest side a widget may have; every expected span below is written in terms
// of it, so the cases hold whatever its value.
constexpr int kMax = kWidgetSizeMax;

// Each case gives the start and length kept and two flags, false on each side where the span was
// cut. For "longer, ending inside", -1000000000 + 1000000021 ends at 21, so the kMax pixels ending
// there are kept, from 21 - kMax, and only the far side stays whole.
TEST(WidgetSpan, AnythingQtCanHoldIsHandedOverAndTheRestCutWhereItCannotBeSeen) {
    const struct {
        const char* what;
        std::int64_t start, length;
        WidgetSpan span;
    } cases[] = {
        {"inside the limits", -50, 200, {-50, 200, true, true}},
        {"a side of 0", 7, 0, {7, 0, true, true}},
        {"a negative side holds nothing", 7, -5, {7, 0, true, true}},
        {"the largest widget", 0, kMax, {0, kMax, true, true}},
        {"past the far limit", 100, INT_MAX, {100, kMax - 100, true, false}},
        {"longer than a widget, from before the origin", -1000000000, 2000000000, {0, kMax, false, false}},
        {"longer, ending inside", -1000000000, 1000000021, {21 - kMax, kMax, false, true}},
        {"before the near limit, ending inside", INT_MIN, INT_MAX, {-kMax, kMax - 1, false, true}},
        {"wholly past the far limit", INT_MAX, INT_MAX, {kMax, 0, false, false}},
        {"wholly before the near limit", INT_MIN, 10, {-kMax, 0, false, false}},
        // A position plus a scroll position, past the int range.
        {"a content position past the int range", std::int64_t{INT_MAX} + 40, 10, {kMax, 0, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WidgetSpanOf(c.start, c.length), c.span);
    }
}

TEST(ShapePainting, TheOutlineRunsAlongTheOwnEdgesAndTheHatchFillsTheRest) {
    // Default-built edges hold all four sides, as the 5 x 4 case's four outline strips show.
    const ShapeEdges all;
    // Drops only the right side: the outline loses its strip at x = 4 and the hatch runs on to the
    // widget's last column.
    const ShapeEdges cutRight{true, true, false, true};
    const struct {
        const char* what;
        int width, height;
        ShapeEdges edges;
        std::vector<PaintRect> outline, hatch;
    } cases[] = {
        {"1 x 1: one pixel", 1, 1, all, {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}}, {}},
        {"2 x 5: no room inside", 2, 5, all, {{0, 0, 2, 1}, {0, 4, 2, 1}, {0, 0, 1, 5}, {1, 0, 1, 5}}, {}},
        {"0 x 5: nothing", 0, 5, all, {}, {}},
        {"5 x 4", 5, 4, all, {{0, 0, 5, 1}, {0, 3, 5, 1}, {0, 0, 1, 4}, {4, 0, 1, 4}}, {{1, 1, 3, 2}}},
        {"cut off on the right: hatched to the widget's end",
         5,
         4,
         cutRight,
         {{0, 0, 5, 1}, {0, 3, 5, 1}, {0, 0, 1, 4}},
         {{1, 1, 4, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PaintingOf(c.width, c.height, c.edges), (ShapePainting{c.outline, c.hatch}));
    }
}

} // namespace
