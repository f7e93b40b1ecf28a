#include "platform/gui/panel_bevel.h"

namespace {

// One ring inset by inset pixels from the panel's edges: its top and left edges first, then its
// right and bottom edges over their shared corners.
void AddRing(std::vector<BevelStrip>& strips, int width, int height, int inset, TPanelBevel bevel) {
    const int left = inset;
    const int top = inset;
    const int right = width - 1 - inset;
    const int bottom = height - 1 - inset;
    if (right < left || bottom < top) return;
    const BevelTone lit = bevel == bvRaised ? BevelTone::Light : BevelTone::Shadow;
    const BevelTone unlit = bevel == bvRaised ? BevelTone::Shadow : BevelTone::Light;
    strips.push_back({left, top, right - left + 1, 1, lit});
    strips.push_back({left, top, 1, bottom - top + 1, lit});
    strips.push_back({right, top, 1, bottom - top + 1, unlit});
    strips.push_back({left, bottom, right - left + 1, 1, unlit});
}

} // namespace

std::vector<BevelStrip> PanelBevelStrips(int width, int height, TPanelBevel outer, TPanelBevel inner) {
    std::vector<BevelStrip> strips;
    int inset = 0;
    for (const TPanelBevel bevel : {outer, inner}) {
        if (bevel == bvNone) continue;
        AddRing(strips, width, height, inset, bevel);
        ++inset;
    }
    return strips;
}
