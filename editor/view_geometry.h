#pragma once
// The three kinds of coordinates of the editor's picture view. Picture pixels: the loaded
// picture's columns and rows. View pixels: positions in the zoomed picture control, counted from
// the picture's top-left corner. Client pixels: positions in the scroll box's visible area; the
// picture control stands at client (-hp, -vp), so view = client + (hp, vp).
//
// All conversions take the product first and truncate the division toward zero, in 64 bits
// (see common/wide_math.h). A view 0 pixels wide or high (5% of a picture narrower or lower than
// 20 pixels) maps to picture position 0 instead of dividing by zero.

#include "zkr/zkr_types.h"

struct ViewGeometry {
    int bw, bh; // the picture's size (the control's bitmap)
    int iw, ih; // the picture control's size: the zoomed picture
    int hp, vp; // the scroll box's scroll-bar positions
};

// The selection overlay: Left and Top in client pixels, Width and Height in view pixels.
struct Overlay {
    int left, top, width, height;
    friend bool operator==(const Overlay&, const Overlay&) = default;
};

struct PicturePoint {
    int x, y;
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

// The picture pixel under a view position (the "Cursor: " panel).
PicturePoint ViewToPicture(const ViewGeometry& view, int viewX, int viewY);

// The overlay's edges mapped into the picture: x = (hp + Left) * bw / iw, right edge
// (hp + Left + Width) * bw / iw, width the difference; likewise y and height. Density is left 0.
// At 100% the picture pixels under the overlay; at other zooms its edges truncated. Each number
// is kept in the int range after the differences are taken.
ZKR_RECT OverlayToPicture(const ViewGeometry& view, const Overlay& overlay);

// The overlay on a table row: Left = X * iw / bw - hp, Width = W * iw / bw; likewise Top and
// Height. Converting the overlay back gives the row at 100%, and the nearest positions the view
// can show at other zooms.
Overlay PictureToOverlay(const ViewGeometry& view, const ZKR_RECT& row);

// The scale the status bar shows: the control's width x 100 / the picture's width (0 without a
// picture).
int ScalePercent(int viewWidth, int pictureWidth);
