#include "common/zoom.h"

#include <climits>
#include <cstdint>

namespace {

// Products of picture sides can pass 2^31 for very large pictures: work in 64 bits and keep
// the result in the int range (identical to 32-bit arithmetic wherever that does not overflow).
int Narrow(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int Scale(std::int64_t a, std::int64_t b, std::int64_t divisor) {
    return divisor == 0 ? 0 : Narrow(a * b / divisor);
}

} // namespace

ZoomSize ZoomedSize(ZoomItem item, int w, int h, int boxWidth, int boxHeight) {
    switch (item) {
    case ZoomItem::P5:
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
        return {Scale(w, 2, 3), Scale(h, 2, 3)};
    case ZoomItem::P75:
        return {Scale(w, 3, 4), Scale(h, 3, 4)};
    case ZoomItem::P100:
        return {w, h};
    case ZoomItem::P150:
        return {Scale(w, 3, 2), Scale(h, 3, 2)};
    case ZoomItem::P200:
        return {Scale(w, 2, 1), Scale(h, 2, 1)};
    case ZoomItem::P300:
        return {Scale(w, 3, 1), Scale(h, 3, 1)};
    case ZoomItem::FitWidth: {
        int W = boxWidth - 4;
        int H = Scale(W, h, w);
        if (H > boxHeight - 4) {
            // The vertical scroll bar will take room: fit to what is left beside it.
            W = boxWidth - 22;
            H = Scale(W, h, w);
        }
        return {W, H};
    }
    case ZoomItem::FitHeight: {
        int H = boxHeight - 4;
        int W = Scale(H, w, h);
        if (W > boxWidth - 4) {
            H = boxHeight - 22;
            W = Scale(H, w, h);
        }
        return {W, H};
    }
    case ZoomItem::FitWindow: {
        int W = boxWidth - 4;
        int H = Scale(W, h, w);
        if (H > boxHeight - 4) {
            H = boxHeight - 4;
            W = Scale(H, w, h);
        }
        return {W, H};
    }
    }
    return {w, h};
}

ZoomSize PictureBoxSize(int clientWidth, int clientHeight) {
    return {clientWidth - 3, clientHeight - 20};
}
