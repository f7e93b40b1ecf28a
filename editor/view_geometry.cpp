/*
 * Each conversion scales by the ratio of picture size to view size with MulDiv, and the overlay
 * conversions also shift by the scroll positions, so the two overlay functions undo each other at
 * 100% zoom.
 */
#include "editor/view_geometry.h"

#include "common/wide_math.h"

PicturePoint ViewToPicture(const ViewGeometry& view, int viewX, int viewY) {
    // A view shown at 50% (bw 800, iw 400) maps view x 101 to 101 * 800 / 400 = 202. The scroll
    // positions are not added here, because the position is already in view pixels.
    return {MulDiv(viewX, view.bw, view.iw), MulDiv(viewY, view.bh, view.ih)};
}

ZKR_RECT OverlayToPicture(const ViewGeometry& view, const Overlay& overlay) {
    // The client position plus the scroll position is summed in 64 bits, so a large Left next to a
    // large hp cannot overflow int.
    const std::int64_t left = std::int64_t{view.hp} + overlay.left;
    const std::int64_t top = std::int64_t{view.vp} + overlay.top;
    const std::int64_t x = WideMulDiv(left, view.bw, view.iw);
    const std::int64_t y = WideMulDiv(top, view.bh, view.ih);
    // Each edge is scaled from its unscaled view position, rather than by adding a scaled width to
    // x, so the width is the difference of two truncated edges. With bw 3 and iw 2, Left 1 and
    // Width 1 give x 1 and right 3, so the width is 2.
    const std::int64_t right = WideMulDiv(left + overlay.width, view.bw, view.iw);
    const std::int64_t bottom = WideMulDiv(top + overlay.height, view.bh, view.ih);
    // The sides are taken before the edges are kept in the int range: a row at the range's end
    // keeps its width and height.
    return {ClampToInt(x), ClampToInt(y), ClampToInt(right - x), ClampToInt(bottom - y), 0};
}

Overlay PictureToOverlay(const ViewGeometry& view, const ZKR_RECT& row) {
    // The scroll position is subtracted in 64 bits before clamping, so a scaled X near the int
    // limit minus hp stays representable.
    return {ClampToInt(std::int64_t{MulDiv(row.x, view.iw, view.bw)} - view.hp),
            ClampToInt(std::int64_t{MulDiv(row.y, view.ih, view.bh)} - view.vp),
            MulDiv(row.width, view.iw, view.bw), MulDiv(row.height, view.ih, view.bh)};
}

int ScalePercent(int viewWidth, int pictureWidth) {
    // A 400-pixel-wide control showing an 800-pixel-wide picture gives 50.
    return MulDiv(viewWidth, 100, pictureWidth);
}
