#pragma once
// The zoom of a picture shown stretched in a scroll box, shared by the window analyser's picture
// window and the editor: fixed percentages and three fit modes. Each window's menu offers some
// of them, in its own order.

enum class ZoomItem {
    P5,
    P10,
    P20,
    P25,
    P33,
    P50,
    P67,
    P75,
    P100,
    P150,
    P200,
    P300,
    FitWidth,
    FitHeight,
    FitWindow
};

struct ZoomSize {
    int width, height;
    friend bool operator==(const ZoomSize&, const ZoomSize&) = default;
};

// The size of the picture control for a w x h picture in a scroll box of boxWidth x boxHeight
// (outer size, frame included). Integer arithmetic, products before divisions, divisions
// truncating; products are taken in 64 bits and the result kept in the int range. A zero-sized
// picture gives 0 x 0 instead of dividing by zero.
// Presets: 5% = w / 20, 10% = w / 10, 20% = w / 5, 25% = w / 4, 33% = w / 3, 50% = w / 2,
// 67% = w * 2 / 3, 75% = w * 3 / 4, 150% = w * 3 / 2, 200% and 300% = w * 2 and w * 3.
// Fit to width takes boxWidth - 4 (the frame) and, when the height then passes boxHeight - 4,
// boxWidth - 22 (frame and vertical scroll bar); fit to height likewise; fit to window takes
// the width's fit, or the height's when that is too high. Each comparison is strict.
ZoomSize ZoomedSize(ZoomItem item, int w, int h, int boxWidth, int boxHeight);

// The scroll box for a window's client size: the 19-pixel status bar takes the bottom.
ZoomSize PictureBoxSize(int clientWidth, int clientHeight);
