#include "editor/view_geometry.h"

#include "common/wide_math.h"

PicturePoint ViewToPicture(const ViewGeometry& view, int viewX, int viewY) {
    return {MulDiv(viewX, view.bw, view.iw), MulDiv(viewY, view.bh, view.ih)};
}

ZKR_RECT OverlayToPicture(const ViewGeometry& view, const Overlay& overlay) {
    const std::int64_t left = std::int64_t{view.hp} + overlay.left;
    const std::int64_t top = std::int64_t{view.vp} + overlay.top;
    const int x = MulDiv(left, view.bw, view.iw);
    const int y = MulDiv(top, view.bh, view.ih);
    const int right = MulDiv(left + overlay.width, view.bw, view.iw);
    const int bottom = MulDiv(top + overlay.height, view.bh, view.ih);
    return {x, y, ClampToInt(std::int64_t{right} - x), ClampToInt(std::int64_t{bottom} - y), 0};
}

Overlay PictureToOverlay(const ViewGeometry& view, const ZKR_RECT& row) {
    return {ClampToInt(std::int64_t{MulDiv(row.x, view.iw, view.bw)} - view.hp),
            ClampToInt(std::int64_t{MulDiv(row.y, view.ih, view.bh)} - view.vp),
            MulDiv(row.width, view.iw, view.bw), MulDiv(row.height, view.ih, view.bh)};
}

int ScalePercent(int viewWidth, int pictureWidth) {
    return MulDiv(viewWidth, 100, pictureWidth);
}
