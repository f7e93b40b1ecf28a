#pragma once
// The keyboard's rules: the overlay edits of Shift, Ctrl and Alt with an arrow key, the zoom
// presets that Numpad + and - step through, the density of a digit key, and the value a number
// box stands for.

#include <optional>

#include "common/zoom.h"
#include "editor/view_geometry.h"
#include "platform/core/unicode_string.h"

enum class ArrowKey { Left, Up, Right, Down };

struct KeyModifiers {
    bool shift, ctrl, alt;
};

// The overlay after one arrow key with modifiers, one view pixel at a time. The first modifier
// down picks the edit: Shift (grow to the left or upwards, shrink from the left or the top),
// then Ctrl (narrower or lower, wider to the right or taller downwards), then Alt (move). Each
// edit acts only within its limit (the picture view's edges, a width of at least 1 for Shift and
// 2 for Ctrl, a height of at least 0 for Shift and 2 for Ctrl); otherwise, and with no modifier,
// the overlay is returned unchanged. The view stands at client (viewLeft, viewTop), iw x ih.
Overlay EditOverlay(const Overlay& overlay, ArrowKey key, KeyModifiers modifiers, int viewLeft, int viewTop,
                    int iw, int ih);

// The View item Numpad + (step +1) or Numpad - (step -1) checks, given the checked item (none
// when the checked one was chosen again) and the current scale (ScalePercent). The cycle is 5%,
// 10%, 20%, 25%, 33%, 50%, 67%, 75%, 100%, 200% and 300%; + goes to the next larger preset
// and - to the next smaller, staying at the ends. From a fit mode, from 150% or with no item
// checked, the position is the number of presets at or below the scale: + takes the preset
// after it, - the one before the last preset at or below it (so a scale of 60 gives 67% and
// 33%, 150 gives 200% and 75%). Nothing (keep the check as it is) for - below the first preset.
std::optional<ZoomItem> ZoomKeyItem(std::optional<ZoomItem> checked, int scale, int step);

// The density of a key's character: 10 to 90 for "1" to "9", 100 for "0"; nothing for others.
std::optional<int> DensityOfKey(char16_t key);

// A slider's number box when it loses the focus: its number, 90 when it holds none, kept in 1..100.
int BoxValue(const UnicodeString& text);
