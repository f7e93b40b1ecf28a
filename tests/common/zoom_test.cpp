/*
 * Tests ZoomedSize, which scales a picture's width and height for a zoom item within a box, and
 * PictureBoxSize, which derives that box from a window's client size. Fit modes fit the picture to
 * the box less room for a scroll bar. Presets multiply and then truncate. Extreme sizes check the
 * results where products leave the int range or a side is zero.
 */
#include "common/zoom.h"

#include <gtest/gtest.h>

namespace {
// One row: zoom item, picture width and height, and the expected scaled size.
struct Case {
    ZoomItem item;
    int w, h;
    ZoomSize expected;
};
} // namespace

TEST(Zoom, FitModesInASixHundredByFourHundredBox) {
    const Case cases[] = {
        {ZoomItem::FitWindow, 1000, 500, {596, 298}},
        {ZoomItem::FitWidth, 1000, 500, {596, 298}},
        // H = 396 gives W = 792 > 596: the scroll bar's room is taken off the height.
        {ZoomItem::FitHeight, 1000, 500, {756, 378}},
        // 596 x 1192 is too high: the width makes room for the scroll bar.
        {ZoomItem::FitWidth, 500, 1000, {578, 1156}},
        {ZoomItem::FitWindow, 500, 1000, {198, 396}},
        {ZoomItem::FitHeight, 500, 1000, {198, 396}},
        {ZoomItem::FitWindow, 596, 396, {596, 396}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.item) << " " << c.w << "x" << c.h);
        EXPECT_EQ(ZoomedSize(c.item, c.w, c.h, 600, 400), c.expected);
    }
}

// Truncation comes after the multiplication: 20% of 1004 is 200 and of 509 is 101; 150% of 333 is
// 499.
TEST(Zoom, PresetsTruncateAfterTheProduct) {
    const Case cases[] = {
        {ZoomItem::P10, 1000, 500, {100, 50}},    {ZoomItem::P20, 1004, 509, {200, 101}},
        {ZoomItem::P25, 1001, 503, {250, 125}},   {ZoomItem::P33, 1000, 500, {333, 166}},
        {ZoomItem::P50, 1001, 501, {500, 250}},   {ZoomItem::P75, 1001, 501, {750, 375}},
        {ZoomItem::P100, 1001, 501, {1001, 501}}, {ZoomItem::P150, 333, 111, {499, 166}},
        {ZoomItem::P200, 333, 111, {666, 222}},   {ZoomItem::P300, 333, 111, {999, 333}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.item) << " " << c.w << "x" << c.h);
        EXPECT_EQ(ZoomedSize(c.item, c.w, c.h, 600, 400), c.expected);
    }
}

// The editor's window: client 770 x 532 gives the scroll box 767 x 512.
TEST(Zoom, FitModesInTheEditorsScrollBox) {
    EXPECT_EQ(PictureBoxSize(770, 532), (ZoomSize{767, 512}));
    const Case cases[] = {
        {ZoomItem::FitWindow, 1000, 800, {635, 508}}, {ZoomItem::FitWidth, 1000, 800, {745, 596}},
        {ZoomItem::FitHeight, 1000, 800, {635, 508}}, {ZoomItem::FitWidth, 640, 480, {745, 558}},
        {ZoomItem::FitWindow, 640, 480, {677, 508}},  {ZoomItem::FitHeight, 640, 480, {677, 508}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.item) << " " << c.w << "x" << c.h);
        EXPECT_EQ(ZoomedSize(c.item, c.w, c.h, 767, 512), c.expected);
    }
}

TEST(Zoom, TheEditorsExtraPresets) {
    // P67 of 333 x 100 gives 222 x 66, and P5 of a 19-pixel height gives 0, so a preset can yield
    // a zero side.
    EXPECT_EQ(ZoomedSize(ZoomItem::P67, 333, 100, 767, 512), (ZoomSize{222, 66}));
    EXPECT_EQ(ZoomedSize(ZoomItem::P5, 1000, 19, 767, 512), (ZoomSize{50, 0}));
}

TEST(Zoom, LargePicturesDoNotOverflowAndEmptyOnesDoNotDivideByZero) {
    // 3 * 46000 * 46000 would pass 2^31 in 32 bits; only sizes that fit the int range matter.
    EXPECT_EQ(ZoomedSize(ZoomItem::FitWindow, 46000, 46000, 600, 400), (ZoomSize{396, 396}));
    // An empty picture fitted to the width takes the box's fit width and a zero height.
    EXPECT_EQ(ZoomedSize(ZoomItem::FitWidth, 0, 0, 600, 400), (ZoomSize{596, 0}));
    // 300% and 67% of a picture 800 million pixels wide: the products pass 2^31.
    EXPECT_EQ(ZoomedSize(ZoomItem::P67, 800000000, 1, 600, 400), (ZoomSize{533333333, 0}));
    // The product is capped at INT_MAX instead of wrapping.
    EXPECT_EQ(ZoomedSize(ZoomItem::P300, 800000000, 1, 600, 400).width, 2147483647);
}

TEST(Zoom, ThePictureBoxLeavesTheStatusBarAndAMargin) {
    // A 635 x 399 client gives a box 3 pixels narrower and 20 pixels shorter.
    EXPECT_EQ(PictureBoxSize(635, 399), (ZoomSize{632, 379}));
}
