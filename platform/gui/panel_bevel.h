#pragma once
// A panel's bevels, without Qt: the one-pixel strips along its edges that take the light colour
// and those that take the shadow colour.

#include <vector>

// A raised bevel is lit from the top left: light top and left edges, shadow right and bottom ones.
// A lowered bevel is the reverse.
enum TPanelBevel { bvNone, bvLowered, bvRaised };

enum class BevelTone { Light, Shadow };

// A strip of pixels in the panel's own coordinates and the colour it takes.
struct BevelStrip {
    int x, y, width, height;
    BevelTone tone;
    friend bool operator==(const BevelStrip&, const BevelStrip&) = default;
};

// The strips of a width x height panel's bevels, to be painted in order. The outer bevel lies on
// the outermost pixel ring, the inner one on the next ring in (on the outermost one when there is
// no outer bevel); each is one pixel wide. The right and bottom edges of a ring own the corners
// they share with its top and left edges. A panel too small for a ring gets none of it.
std::vector<BevelStrip> PanelBevelStrips(int width, int height, TPanelBevel outer, TPanelBevel inner);
