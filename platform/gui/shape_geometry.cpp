/*
 * The shape's arithmetic, free of Qt: fitting a rectangle side into what a widget can hold, and
 * splitting a widget into outline and hatch strips.
 */
#include "platform/gui/shape_geometry.h"

#include <algorithm>

WidgetSpan WidgetSpanOf(std::int64_t start, std::int64_t length) {
    const std::int64_t end = start + std::max<std::int64_t>(length, 0);
    const std::int64_t high = std::min<std::int64_t>(end, kWidgetSizeMax);
    // At most kWidgetSizeMax pixels; what gives way lies before position 0, never in the area.
    const std::int64_t low = std::max({start, std::int64_t{-kWidgetSizeMax}, high - kWidgetSizeMax});
    if (high < low) {
        // Example: start 20000000, length 5. Low exceeds high, so the result is an empty span at
        // 16777215.
        const int at = static_cast<int>(std::clamp<std::int64_t>(start, -kWidgetSizeMax, kWidgetSizeMax));
        return {at, 0, false, false};
    }
    return {static_cast<int>(low), static_cast<int>(high - low), low == start, high == end};
}

ShapePainting PaintingOf(int width, int height, ShapeEdges edges) {
    ShapePainting painting;
    if (width <= 0 || height <= 0) return painting;
    if (edges.top) painting.outline.push_back({0, 0, width, 1});
    if (edges.bottom) painting.outline.push_back({0, height - 1, width, 1});
    if (edges.left) painting.outline.push_back({0, 0, 1, height});
    if (edges.right) painting.outline.push_back({width - 1, 0, 1, height});
    const int left = edges.left ? 1 : 0, right = edges.right ? width - 1 : width;
    const int top = edges.top ? 1 : 0, bottom = edges.bottom ? height - 1 : height;
    // Example: 5 x 3 with all edges gives four outline strips and a hatch of {1, 1, 3, 1}. At a
    // width of 2 left equals right, so there is no hatch.
    if (right > left && bottom > top) painting.hatch.push_back({left, top, right - left, bottom - top});
    return painting;
}
