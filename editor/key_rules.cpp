#include "editor/key_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

struct Preset {
    ZoomItem item;
    int percent;
};
constexpr std::array<Preset, 11> kCycle = {{{ZoomItem::P5, 5},
                                            {ZoomItem::P10, 10},
                                            {ZoomItem::P20, 20},
                                            {ZoomItem::P25, 25},
                                            {ZoomItem::P33, 33},
                                            {ZoomItem::P50, 50},
                                            {ZoomItem::P67, 67},
                                            {ZoomItem::P75, 75},
                                            {ZoomItem::P100, 100},
                                            {ZoomItem::P200, 200},
                                            {ZoomItem::P300, 300}}};

// The position 1..11 of the checked preset in the cycle, or 0..11 from the scale when the checked
// item is not in the cycle (a fit mode, 150%, none).
int CyclePosition(std::optional<ZoomItem> checked, int scale) {
    if (checked) {
        for (std::size_t i = 0; i < kCycle.size(); ++i)
            if (kCycle[i].item == *checked) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(
        std::count_if(kCycle.begin(), kCycle.end(), [scale](const Preset& p) { return p.percent <= scale; }));
}

bool Below(std::int64_t a, std::int64_t b) {
    return a < b;
}

} // namespace

Overlay EditOverlay(const Overlay& overlay, ArrowKey key, KeyModifiers modifiers, int viewLeft, int viewTop,
                    int iw, int ih) {
    Overlay o = overlay;
    // In 64 bits: Left + Width may pass the int range for an overlay reaching far outside.
    const bool roomLeft = o.left > viewLeft;
    const bool roomUp = o.top > viewTop;
    const bool roomRight = Below(std::int64_t{o.left} + o.width, std::int64_t{viewLeft} + iw);
    const bool roomDown = Below(std::int64_t{o.top} + o.height, std::int64_t{viewTop} + ih);
    if (modifiers.shift) {
        switch (key) {
        case ArrowKey::Left:
            if (roomLeft) --o.left, ++o.width;
            break;
        case ArrowKey::Right:
            if (o.width >= 2) ++o.left, --o.width;
            break;
        case ArrowKey::Up:
            if (roomUp) --o.top, ++o.height;
            break;
        case ArrowKey::Down:
            if (o.height > 0) ++o.top, --o.height;
            break;
        }
    } else if (modifiers.ctrl) {
        switch (key) {
        case ArrowKey::Left:
            if (o.width >= 3) --o.width;
            break;
        case ArrowKey::Right:
            if (roomRight) ++o.width;
            break;
        case ArrowKey::Up:
            if (o.height >= 3) --o.height;
            break;
        case ArrowKey::Down:
            if (roomDown) ++o.height;
            break;
        }
    } else if (modifiers.alt) {
        switch (key) {
        case ArrowKey::Left:
            if (roomLeft) --o.left;
            break;
        case ArrowKey::Right:
            if (roomRight) ++o.left;
            break;
        case ArrowKey::Up:
            if (roomUp) --o.top;
            break;
        case ArrowKey::Down:
            if (roomDown) ++o.top;
            break;
        }
    }
    return o;
}

std::optional<ZoomItem> ZoomKeyItem(std::optional<ZoomItem> checked, int scale, int step) {
    const int k = CyclePosition(checked, scale);
    const int last = static_cast<int>(kCycle.size());
    if (step > 0) return kCycle[static_cast<std::size_t>(std::min(k + 1, last) - 1)].item;
    if (k == 0) return std::nullopt;
    return kCycle[static_cast<std::size_t>(std::max(k - 1, 1) - 1)].item;
}

std::optional<int> DensityOfKey(char16_t key) {
    if (key == u'0') return 100;
    if (key >= u'1' && key <= u'9') return 10 * (key - u'0');
    return std::nullopt;
}

int BoxValue(const UnicodeString& text) {
    return std::clamp(text.ToIntDef(90), 1, 100);
}
