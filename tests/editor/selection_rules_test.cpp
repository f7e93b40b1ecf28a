/*
 * Checks the rules that turn presses, moves and drags into a new selection overlay in client
 * coordinates, given the view's scroll offsets. Each function takes an Overlay and returns the
 * next one, so a gesture is traced by feeding each result back in. The last test checks which
 * overlays count as tiny.
 */
#include "editor/selection_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(RubberBand, FollowsThePointerRightAndDownThenPassesLeftOfItsStart) {
    // 100%, not scrolled: press at (100, 40), move to (150, 60), then to (80, 60).
    Overlay o = OverlayAtPress(0, 0, 100, 40);
    EXPECT_EQ(o, (Overlay{100, 40, 1, 1}));
    o = RubberBand(o, 0, 0, 150, 60);
    EXPECT_EQ(o, (Overlay{100, 40, 50, 20}));
    // The right edge stays at 150, so the width becomes 150 - 81 = 69.
    o = RubberBand(o, 0, 0, 80, 60);
    EXPECT_EQ(o, (Overlay{81, 40, 69, 20})) << "the left edge moves to the column after the pointer";
    o = RubberBand(o, 0, 0, 90, 60);
    EXPECT_EQ(o, (Overlay{81, 40, 9, 20})) << "back right of the new left edge: the right edge follows";
}

TEST(RubberBand, PassingAboveItsStartWhileScrolled) {
    // 50%, scrolled to hp 40: press at view (140, 20) is client (100, 20).
    Overlay o = OverlayAtPress(40, 0, 140, 20);
    // The view point (240, 70) is client (200, 70), so the band spans 100 by 50 from (100, 20).
    o = RubberBand(o, 40, 0, 240, 70);
    EXPECT_EQ(o, (Overlay{100, 20, 100, 50}));
    o = RubberBand(o, 40, 0, 240, 5);
    EXPECT_EQ(o, (Overlay{100, 6, 100, 64})) << "top at the row after the pointer, bottom kept at 70";
    o = RubberBand(o, 40, 0, 140, 6);
    EXPECT_EQ(o.height, 0) << "the pointer on the top row: height 0";
}

// The right edge stays at 6 and the left moves to one past the pointer, so the width is 6 -
// (-1999999999) = 2000000005, which still fits in an int.
TEST(RubberBand, PointerFarOutsideTheView) {
    const Overlay o = RubberBand({5, 5, 1, 1}, 0, 0, -2000000000, 2000000000);
    EXPECT_EQ(o, (Overlay{-1999999999, 5, 2000000005, 1999999995}));
}

// The press comes in view coordinates, 10 and 5 more than client ones. Its distance from the
// anchor plus one gives the size, never below 2: a distance of 0 or 1 gives 2, and a distance of
// 10 gives 11.
TEST(SpanRule, RightButtonOnThePictureFromBothSides) {
    const Overlay anchor{50, 30, 20, 20}; // scrolled by 10, 5: anchor at view (60, 35)
    const struct {
        const char* what;
        int x, y;
        Overlay expected;
    } cases[] = {
        {"lower right at distance (10, 5)", 70, 40, {50, 30, 11, 6}},
        {"on the anchor's column and row", 60, 35, {50, 30, 2, 2}},
        {"above and left: the pressed point is the new corner", 55, 25, {45, 20, 6, 11}},
        {"right of the anchor, above it", 61, 34, {50, 29, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StretchFromPicture(anchor, 10, 5, c.x, c.y), c.expected);
    }
}

// The pressed pixel is an offset from the overlay's corner. Offset 0 gives 2, 4 gives 5 and 9
// gives 10, so the size is the offset plus one but not under 2. A negative offset moves the corner
// out by that much instead.
TEST(SpanRule, RightButtonOnTheOverlayShrinksItToThePressedPixel) {
    const Overlay o{-40, 7, 30, 30};
    EXPECT_EQ(ShrinkOnOverlay(o, 0, 4), (Overlay{-40, 7, 2, 5}));
    EXPECT_EQ(ShrinkOnOverlay(o, 9, 9), (Overlay{-40, 7, 10, 10}));
    EXPECT_EQ(ShrinkOnOverlay(o, -3, -1), (Overlay{-43, 6, 4, 2})) << "a press held just outside";
}

TEST(Drag, TheGrabPointFollowsThePointerInsideTheView) {
    // View scrolled by 40: it stands at client -40, 0, 500 x 400.
    const struct {
        const char* what;
        Overlay overlay;
        int x, y;
        Overlay expected;
    } cases[] = {
        {"free move", {10, 10, 20, 20}, 15, 8, {20, 13, 20, 20}},
        {"stops at the left edge scrolled out of sight", {-30, 10, 20, 20}, -20, 5, {-40, 10, 20, 20}},
        {"stops at the right edge", {430, 10, 20, 20}, 50, 5, {440, 10, 20, 20}},
        {"stops at the top", {0, 3, 20, 20}, 5, -20, {0, 0, 20, 20}},
        {"stops at the bottom", {0, 370, 20, 20}, 5, 50, {0, 380, 20, 20}},
        {"wider than the view: the view's left edge and width",
         {-100, 10, 700, 20},
         9,
         5,
         {-40, 10, 500, 20}},
        {"taller than the view: its top and height", {0, -60, 20, 450}, 5, 5, {0, 0, 20, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The overlay moves by the pointer less the grab point (5, 5), so pointer (15, 8) takes
        // {10, 10} to {20, 13}. It is then held inside the view from -40 to 460, so a 20-wide
        // overlay stops at x 440.
        EXPECT_EQ(DragOverlay(c.overlay, c.x, c.y, 5, 5, -40, 0, 500, 400), c.expected);
    }
}

// Tiny means width times height is at most 6, zero included. 2 x 4 is 8 and not tiny, and neither
// is 100000 x 100000, whose product passes the int range.
TEST(TinySelection, AtMostSixViewPixels) {
    const struct {
        int width, height;
        bool tiny;
    } cases[] = {{1, 1, true},  {1, 6, true},  {2, 3, true},           {0, 100, true},
                 {7, 1, false}, {2, 4, false}, {100000, 100000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(IsTinySelection({0, 0, c.width, c.height}), c.tiny);
    }
}

} // namespace
