/*
 * Checks the conversions between view pixels and picture pixels, in both directions. A
 * ViewGeometry holds the picture's size, its shown size and the scroll position. The zoom percent
 * is taken from the two widths. Results are truncated, so a round trip can lose a row.
 */
#include "editor/view_geometry.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// 1000 x 800 shown at 50% (500 x 400), scrolled to 40, 0.
constexpr ViewGeometry kHalfScrolled{1000, 800, 500, 400, 40, 0};

// View coordinates already include the scroll, so x 140 at 50% is picture 280, and points outside
// the view convert the same way.
TEST(ViewGeometry, CursorAtFiftyPercent) {
    EXPECT_EQ(ViewToPicture(kHalfScrolled, 140, 20), (PicturePoint{280, 40}));
    EXPECT_EQ(ViewToPicture(kHalfScrolled, -3, 401), (PicturePoint{-6, 802}))
        << "a held press outside the view";
}

// Picture x 100 is view 50, which is client 50 - 40 = 10. Height 7 × 400 / 800 truncates to 3. The
// density is not carried back, so it reads 0.
TEST(ViewGeometry, RowPlacesTheOverlayAndTheOverlaySnapsBack) {
    const Overlay overlay = PictureToOverlay(kHalfScrolled, {100, 20, 10, 7, 55});
    EXPECT_EQ(overlay, (Overlay{10, 10, 5, 3}));
    // Height 7 shows as 3 view pixels, which hold 6 picture rows.
    EXPECT_EQ(OverlayToPicture(kHalfScrolled, overlay), (ZKR_RECT{100, 20, 10, 6, 0}));
}

TEST(ViewGeometry, OverlayToPictureAtSeveralZooms) {
    const struct {
        const char* what;
        ViewGeometry view;
        Overlay overlay;
        ZKR_RECT row;
    } cases[] = {
        {"100%: the pixels under the overlay",
         {1000, 800, 1000, 800, 0, 0},
         {100, 40, 50, 20},
         {100, 40, 50, 20, 0}},
        {"50% scrolled by 40", {1000, 800, 500, 400, 40, 0}, {100, 20, 100, 50}, {280, 40, 200, 100, 0}},
        {"200% scrolled", {1000, 800, 2000, 1600, 30, 11}, {3, 4, 7, 5}, {16, 7, 4, 3, 0}},
        {"the whole view at 33%", {1000, 800, 333, 266, 0, 0}, {0, 0, 333, 266}, {0, 0, 1000, 800, 0}},
        {"33% of 300: a row shown and rewritten",
         {300, 300, 100, 100, 0, 0},
         {33, 0, 10, 1},
         {99, 0, 30, 3, 0}},
        {"a view 0 wide divides by nothing", {10, 10, 0, 0, 0, 0}, {1, 1, 2, 2}, {0, 0, 0, 0, 0}},
        // 300% of a picture 40000 wide: (hp + Left) * bw passes 2^31.
        {"300% of a wide picture",
         {40000, 10, 120000, 30, 99000, 0},
         {1000, 0, 300, 3},
         {33333, 0, 100, 1, 0}},
        // Edges past the int range, from a file made elsewhere: the sides stay as placed.
        {"100% at the int's end",
         {400, 300, 400, 300, 0, 0},
         {INT_MAX, INT_MIN, 10, INT_MIN},
         {INT_MAX, INT_MIN, 10, INT_MIN, 0}},
        {"50% near the int's end",
         {400, 300, 200, 150, 0, 0},
         {1073741820, 0, 10, 1},
         {2147483640, 0, 20, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each edge is converted on its own and the size is their difference. At 200% the left
        // edge 3 + 30 = 33 becomes 16 and the right edge 40 becomes 20, giving width 4 where
        // halving 7 alone would give 3.
        EXPECT_EQ(OverlayToPicture(c.view, c.overlay), c.row);
    }
}

TEST(ViewGeometry, PictureToOverlayAtAThirdAndOnAWidePicture) {
    // 33333 × 120000 / 40000 is 99999, and taking away the scroll 99000 leaves 999. A geometry of
    // zero sizes gives a zero overlay.
    EXPECT_EQ(PictureToOverlay({300, 300, 100, 100, 0, 0}, {100, 0, 30, 3, 1}), (Overlay{33, 0, 10, 1}));
    EXPECT_EQ(PictureToOverlay({40000, 10, 120000, 30, 99000, 0}, {33333, 0, 100, 1, 1}),
              (Overlay{999, 0, 300, 3}));
    EXPECT_EQ(PictureToOverlay({0, 0, 0, 0, 0, 0}, {5, 5, 5, 5, 1}), (Overlay{0, 0, 0, 0}));
}

TEST(ViewGeometry, ScaleFromTheWidths) {
    // The shown width times 100 over the picture width, truncated: 222 of 333 is 66.7, which gives
    // 66. A picture 0 wide gives 0.
    EXPECT_EQ(ScalePercent(222, 333), 66);
    EXPECT_EQ(ScalePercent(635, 1000), 63);
    EXPECT_EQ(ScalePercent(745, 640), 116);
    EXPECT_EQ(ScalePercent(120000, 40000), 300);
    EXPECT_EQ(ScalePercent(10, 0), 0);
}

} // namespace
