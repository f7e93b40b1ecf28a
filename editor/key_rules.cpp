/*
 * Keeps the keyboard rules as functions of plain values. The preset table maps cycle positions to
 * percents; CyclePosition finds where the current zoom stands in it, and ZoomKeyItem steps one
 * place from there. EditOverlay works in 64 bits and clamps its result back to int. DensityOfKey
 * and BoxValue turn a character into 10..100 and a text into 1..100.
 */
#include "editor/key_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/wide_math.h"

namespace {

struct Preset {
    ZoomItem item;
    int percent;
};
// Rising percents, so a count of the presets at or below a scale is also a position: a scale of 60
// counts 5 through 50, six presets, so position 6.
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
    // A checked preset counts by its own place, whatever the scale.
    if (checked) {
        for (std::size_t i = 0; i < kCycle.size(); ++i)
            if (kCycle[i].item == *checked) return static_cast<int>(i) + 1;
    }
    // A scale of 150 counts nine presets (5 through 100); a scale under 5 gives 0.
    return static_cast<int>(
        std::count_if(kCycle.begin(), kCycle.end(), [scale](const Preset& p) { return p.percent <= scale; }));
}

bool Below(std::int64_t a, std::int64_t b) {
    return a < b;
}

} // namespace

Overlay EditOverlay(const Overlay& overlay, ArrowKey key, KeyModifiers modifiers, int viewLeft, int viewTop,
                    int iw, int ih) {
    // In 64 bits, kept in the int range: an overlay placed on a row from a file made elsewhere
    // may reach far outside, with sides near the int limits.
    std::int64_t left = overlay.left, top = overlay.top, width = overlay.width, height = overlay.height;
    // Room means an edge lies strictly inside the view: left 10 with viewLeft 10 has no room to
    // the left.
    const bool roomLeft = left > viewLeft;
    const bool roomUp = top > viewTop;
    const bool roomRight = Below(left + width, std::int64_t{viewLeft} + iw);
    const bool roomDown = Below(top + height, std::int64_t{viewTop} + ih);
    if (modifiers.shift) {
        switch (key) {
        case ArrowKey::Left:
            if (roomLeft) --left, ++width;
            break;
        case ArrowKey::Right:
            // Width stays at least 1: a width of 2 moves left by one and becomes 1.
            if (width >= 2) ++left, --width;
            break;
        case ArrowKey::Up:
            if (roomUp) --top, ++height;
            break;
        case ArrowKey::Down:
            // Unlike the width, the height may shrink to 0 here.
            if (height > 0) ++top, --height;
            break;
        }
    } else if (modifiers.ctrl) {
        switch (key) {
        case ArrowKey::Left:
            // Width stays at least 2: 3 becomes 2, and 2 stays 2.
            if (width >= 3) --width;
            break;
        case ArrowKey::Right:
            if (roomRight) ++width;
            break;
        case ArrowKey::Up:
            if (height >= 3) --height;
            break;
        case ArrowKey::Down:
            if (roomDown) ++height;
            break;
        }
    } else if (modifiers.alt) {
        switch (key) {
        case ArrowKey::Left:
            if (roomLeft) --left;
            break;
        case ArrowKey::Right:
            if (roomRight) ++left;
            break;
        case ArrowKey::Up:
            if (roomUp) --top;
            break;
        case ArrowKey::Down:
            if (roomDown) ++top;
            break;
        }
    }
    return {ClampToInt(left), ClampToInt(top), ClampToInt(width), ClampToInt(height)};
}

std::optional<ZoomItem> ZoomKeyItem(std::optional<ZoomItem> checked, int scale, int step) {
    const int k = CyclePosition(checked, scale);
    const int last = static_cast<int>(kCycle.size());
    // Plus picks index k, which is position k + 1, capped at 300%: k 6 (50%) gives 67%, k 0 gives
    // 5%, and k 11 stays at 300%.
    if (step > 0) return kCycle[static_cast<std::size_t>(std::min(k + 1, last) - 1)].item;
    // Position 0 means the scale is below 5%, so minus has no smaller preset to go to.
    if (k == 0) return std::nullopt;
    // Minus picks position k - 1, floored at the first: k 6 gives 33%, and k 1 stays at 5%.
    return kCycle[static_cast<std::size_t>(std::max(k - 1, 1) - 1)].item;
}

std::optional<int> DensityOfKey(char16_t key) {
    // '0' is tested first and stands for 100.
    if (key == u'0') return 100;
    // The digit's value times 10: '7' gives 70.
    if (key >= u'1' && key <= u'9') return 10 * (key - u'0');
    return std::nullopt;
}

int BoxValue(const UnicodeString& text) {
    // ToIntDef gives 90 for a text with no number; a 0 becomes 1 and a 250 becomes 100.
    return std::clamp(text.ToIntDef(90), 1, 100);
}
