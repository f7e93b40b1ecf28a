#pragma once
// The mouse's rules for the selection overlay, in view and client pixels (editor/view_geometry.h).
// Each takes the overlay as it is and returns it as the gesture leaves it.

#include "editor/view_geometry.h"

// A press on the picture at view (x, y): a 1 x 1 overlay on the pressed pixel.
Overlay OverlayAtPress(int hp, int vp, int x, int y);

// The rubber band with the pointer at view (x, y). The left (top) edge stays while the pointer is
// at or right of (below) it and the right (bottom) edge follows the pointer, whose own column
// stays just outside. When the pointer passes left of the left edge (above the top), that edge
// moves to the column (row) after the pointer and the opposite edge stays where it was.
Overlay RubberBand(const Overlay& overlay, int hp, int vp, int x, int y);

// The right button on the picture at view (x, y): the overlay spans from its top-left corner (the
// anchor) to the pressed pixel, both included, whichever side of the anchor that lies; a span of
// one column (row) gets the width (height) 2.
Overlay StretchFromPicture(const Overlay& overlay, int hp, int vp, int x, int y);

// The right button on the overlay at (x, y) in the overlay's own coordinates: the same span rule
// from the overlay's top-left corner, so a press inside makes it end at the pressed pixel.
Overlay ShrinkOnOverlay(const Overlay& overlay, int x, int y);

// Dragging with the left button: the grab point (grabX, grabY) follows the pointer at (x, y),
// both in the overlay's coordinates, and the overlay is kept inside the picture view, which
// stands at client (viewLeft, viewTop) with size iw x ih, also where the view is scrolled out of
// sight. An overlay wider (taller) than the view takes the view's left (top) edge and its width
// (height), so that the row written from it lies inside the picture.
Overlay DragOverlay(const Overlay& overlay, int x, int y, int grabX, int grabY, int viewLeft, int viewTop,
                    int iw, int ih);

// A selection too small to be meant: at most 6 view pixels in area (1 x 6, 2 x 3, 0 x n).
bool IsTinySelection(const Overlay& overlay);
