#pragma once
// The selection shape's own arithmetic, without Qt: which part of its rectangle a Qt widget can
// hold, and what it paints at each size.
//
// The shape keeps its rectangle as the program set it, anywhere in the int range and with any
// sides, negative ones included. A Qt widget cannot hold all of that: its sides stop at
// kWidgetSizeMax (Qt's QWIDGETSIZE_MAX), and Qt computes the last pixel as position + side - 1
// in int. So the widget holds only the part that can ever be seen: the scrolled area of a scroll
// box spans at most kWidgetSizeMax pixels from its origin.

#include <cstdint>
#include <vector>

constexpr int kWidgetSizeMax = 16777215;

// One direction of the rectangle as the widget holds it, in the scroll box's content pixels.
struct WidgetSpan {
    int start;
    int length;
    bool startIsEdge; // the rectangle's own first pixel is the widget's, not cut off
    bool endIsEdge;   // likewise its last pixel
    friend bool operator==(const WidgetSpan&, const WidgetSpan&) = default;
};

// The part of the pixels start .. start + length - 1 (none when length is 0 or below) that lies
// within -kWidgetSizeMax .. kWidgetSizeMax - 1, of at most kWidgetSizeMax pixels: when longer,
// the pixels before the area's origin give way. Inside those limits the span is the rectangle's
// own; a rectangle wholly outside them is an empty span at its nearer limit.
WidgetSpan WidgetSpanOf(std::int64_t start, std::int64_t length);

// A rectangle of pixels in the widget's own coordinates.
struct PaintRect {
    int x, y, width, height;
    friend bool operator==(const PaintRect&, const PaintRect&) = default;
};

// Which sides of the widget are the rectangle's own edges (not cut off by WidgetSpanOf).
struct ShapeEdges {
    bool left = true, top = true, right = true, bottom = true;
    friend bool operator==(const ShapeEdges&, const ShapeEdges&) = default;
};

struct ShapePainting {
    std::vector<PaintRect> outline; // solid black, one pixel wide, along each own edge
    std::vector<PaintRect> hatch;   // the diagonal hatch inside the outline; none without room
    friend bool operator==(const ShapePainting&, const ShapePainting&) = default;
};

// What a widget of width x height paints: the outline on its own edges, then the hatch on what
// the outline leaves. At a side of 1 or 2 the outline is all there is (at 1 x 1 one pixel); at a
// side of 0 or below nothing is painted.
ShapePainting PaintingOf(int width, int height, ShapeEdges edges = {});
