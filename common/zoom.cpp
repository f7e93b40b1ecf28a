/*
 * Turns a zoom item into the picture control's size. Fixed items scale both sides; the fit items
 * take one side from the box and derive the other through MulDiv, keeping the aspect ratio.
 */
#include "common/zoom.h"

#include "common/wide_math.h"

ZoomSize ZoomedSize(ZoomItem item, int w, int h, int boxWidth, int boxHeight) {
    switch (item) {
    case ZoomItem::P5:
        // Plain int division truncates: a 39-pixel side at 5% becomes 1.
        return {w / 20, h / 20};
    case ZoomItem::P10:
        return {w / 10, h / 10};
    case ZoomItem::P20:
        return {w / 5, h / 5};
    case ZoomItem::P25:
        return {w / 4, h / 4};
    case ZoomItem::P33:
        return {w / 3, h / 3};
    case ZoomItem::P50:
        return {w / 2, h / 2};
    case ZoomItem::P67:
        return {MulDiv(w, 2, 3), MulDiv(h, 2, 3)};
    case ZoomItem::P75:
        return {MulDiv(w, 3, 4), MulDiv(h, 3, 4)};
    case ZoomItem::P100:
        return {w, h};
    case ZoomItem::P150:
        return {MulDiv(w, 3, 2), MulDiv(h, 3, 2)};
    case ZoomItem::P200:
        return {MulDiv(w, 2, 1), MulDiv(h, 2, 1)};
    case ZoomItem::P300:
        return {MulDiv(w, 3, 1), MulDiv(h, 3, 1)};
    case ZoomItem::FitWidth: {
        int W = boxWidth - 4;
        // Example: 800 x 600 picture in a 500 x 300 box: W = 496 gives H = 372, which exceeds 296,
        // so W = 478 and H = 358.
        int H = MulDiv(W, h, w);
        if (H > boxHeight - 4) {
            // The vertical scroll bar will take room: fit to what is left beside it.
            W = boxWidth - 22;
            H = MulDiv(W, h, w);
        }
        return {W, H};
    }
    case ZoomItem::FitHeight: {
        int H = boxHeight - 4;
        int W = MulDiv(H, w, h);
        if (W > boxWidth - 4) {
            H = boxHeight - 22;
            W = MulDiv(H, w, h);
        }
        return {W, H};
    }
    case ZoomItem::FitWindow: {
        int W = boxWidth - 4;
        int H = MulDiv(W, h, w);
        if (H > boxHeight - 4) {
            // Unlike the width and height fits, this one never makes room for a scroll bar,
            // because the whole picture must fit.
            H = boxHeight - 4;
            W = MulDiv(H, w, h);
        }
        return {W, H};
    }
    }
    // Reached only for a value outside the enumerators; the picture keeps its own size.
    return {w, h};
}

ZoomSize PictureBoxSize(int clientWidth, int clientHeight) {
    return {clientWidth - 3, clientHeight - 20};
}
