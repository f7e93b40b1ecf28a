#pragma once
// The picture window's zoom: ten presets and three fit modes, in menu order.

#include <optional>

enum class ZoomItem { P10, P20, P25, P33, P50, P75, P100, P150, P200, P300, FitWidth, FitHeight, FitWindow };
constexpr int kZoomItemCount = 13;

struct ZoomSize {
    int width, height;
    friend bool operator==(const ZoomSize&, const ZoomSize&) = default;
};

// The size of the picture control for a w x h picture in a scroll box of boxWidth x boxHeight
// (outer size, frame included). Integer arithmetic, products before divisions, divisions
// truncating. A zero-sized picture gives 0 x 0 instead of dividing by zero.
ZoomSize ZoomedSize(ZoomItem item, int w, int h, int boxWidth, int boxHeight);

// The scroll box of the picture window for its client size: the status bar takes the bottom.
ZoomSize PictureBoxSize(int clientWidth, int clientHeight);
