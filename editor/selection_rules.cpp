/*
 * Pure arithmetic for the mouse gestures on the selection overlay: each public function takes the
 * overlay and the pointer and returns a new Overlay without touching any control. Each helper
 * handles one axis. Sums of offsets, edges and pointer positions are formed in std::int64_t and
 * narrowed with ClampToInt only at the end.
 */
#include "editor/selection_rules.h"

#include <algorithm>
#include <cstdint>

#include "common/wide_math.h"

namespace {

// One direction of the rubber band: the overlay's edge and size in view pixels, the pointer p.
// Returns the new edge (view pixels) and size.
std::pair<std::int64_t, std::int64_t> BandSpan(std::int64_t edge, std::int64_t size, std::int64_t p) {
    // When the pointer is left of the edge, the edge moves to p + 1 and the far edge stays: edge
    // 10, size 5 and p 7 give edge 8 and size 7.
    if (edge > p) return {p + 1, edge + size - (p + 1)};
    // Otherwise the size runs up to the pointer with the pointer's own column excluded: edge 10
    // and p 14 give size 4, and p equal to the edge gives size 0.
    return {edge, p - edge};
}

// One direction of the span rule: from the anchor to p, both included, at least 2 wide.
std::pair<std::int64_t, std::int64_t> AnchorSpan(std::int64_t anchor, std::int64_t p) {
    const std::int64_t low = std::min(anchor, p), high = std::max(anchor, p);
    // For example, anchor 10 and p 6 give {6, 5}; anchor and p both at 10 give {10, 2}.
    return {low, low == high ? 2 : high - low + 1};
}

// One direction of the drag's clamps.
std::pair<int, int> KeepInside(std::int64_t edge, int size, int viewEdge, int viewSize) {
    if (size > viewSize) return {viewEdge, viewSize};
    edge = std::max<std::int64_t>(edge, viewEdge);
    // For example, with a view at 20 of size 100 and an overlay 30 wide, an edge of 95 becomes 90
    // and one of 5 becomes 20.
    edge = std::min<std::int64_t>(edge, std::int64_t{viewEdge} + viewSize - size);
    return {ClampToInt(edge), size};
}

} // namespace

Overlay OverlayAtPress(int hp, int vp, int x, int y) {
    return {ClampToInt(std::int64_t{x} - hp), ClampToInt(std::int64_t{y} - vp), 1, 1};
}

Overlay RubberBand(const Overlay& overlay, int hp, int vp, int x, int y) {
    const auto [left, width] = BandSpan(std::int64_t{hp} + overlay.left, overlay.width, x);
    const auto [top, height] = BandSpan(std::int64_t{vp} + overlay.top, overlay.height, y);
    return {ClampToInt(left - hp), ClampToInt(top - vp), ClampToInt(width), ClampToInt(height)};
}

Overlay StretchFromPicture(const Overlay& overlay, int hp, int vp, int x, int y) {
    const auto [left, width] = AnchorSpan(std::int64_t{hp} + overlay.left, x);
    const auto [top, height] = AnchorSpan(std::int64_t{vp} + overlay.top, y);
    return {ClampToInt(left - hp), ClampToInt(top - vp), ClampToInt(width), ClampToInt(height)};
}

Overlay ShrinkOnOverlay(const Overlay& overlay, int x, int y) {
    // Both ends are offset by the overlay's own left, so a press on its left column (x 0) gives
    // width 2.
    const auto [left, width] = AnchorSpan(overlay.left, std::int64_t{overlay.left} + x);
    const auto [top, height] = AnchorSpan(overlay.top, std::int64_t{overlay.top} + y);
    return {ClampToInt(left), ClampToInt(top), ClampToInt(width), ClampToInt(height)};
}

Overlay DragOverlay(const Overlay& overlay, int x, int y, int grabX, int grabY, int viewLeft, int viewTop,
                    int iw, int ih) {
    const auto [left, width] =
        KeepInside(std::int64_t{overlay.left} + x - grabX, overlay.width, viewLeft, iw);
    const auto [top, height] = KeepInside(std::int64_t{overlay.top} + y - grabY, overlay.height, viewTop, ih);
    return {left, top, width, height};
}

bool IsTinySelection(const Overlay& overlay) {
    // The product is taken in 64 bits so that a large overlay cannot wrap round to a small area.
    return std::int64_t{overlay.width} * overlay.height <= 6;
}
