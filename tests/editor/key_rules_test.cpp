/*
 * Checks the pure rules behind the editor's keys. Arrow keys with modifiers edit an overlay
 * rectangle, which is held inside the scrolled view. The zoom keys step through a cycle of
 * presets, digit keys give a density, and the text of a number box gives the value it stands for.
 * Each table test runs its cases in a loop under a SCOPED_TRACE, so a failing row names itself
 * while the loop goes on to the rest.
 */
#include "editor/key_rules.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The fields run Shift, Ctrl, Alt, as the combined cases show: {true, true, false} is Shift+Ctrl.
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};

// The view scrolled by 40, 10: it stands at client -40, -10 and is 500 x 400.
Overlay Edit(const Overlay& o, ArrowKey key, KeyModifiers m) {
    // With these bounds the view's right edge is 460 and its bottom 390. So Ctrl+Right stops a
    // rectangle at x 450 once its width is 10, and Alt+Right stops a 5-wide one at x 455.
    return EditOverlay(o, key, m, -40, -10, 500, 400);
}

// Shift moves the left or top edge and keeps the opposite edge: Shift+Right on {10, 10, 2, 5}
// gives {11, 10, 1, 5} and stops at width 1, while Shift+Down goes on to height 0. Ctrl moves the
// right or bottom edge and stops at 2, and Alt moves the whole rectangle. Ctrl wins over Alt, and
// Shift wins over Ctrl. At INT_MAX the edge still moves, but the size stays INT_MAX.
TEST(KeyEdits, EachRowOfTheTableAtItsBoundary) {
    const struct {
        const char* what;
        Overlay before;
        ArrowKey key;
        KeyModifiers modifiers;
        Overlay after;
    } cases[] = {
        {"Shift+Left grows to the left", {10, 10, 5, 5}, ArrowKey::Left, kShift, {9, 10, 6, 5}},
        {"Shift+Left at the view's left edge", {-40, 10, 5, 5}, ArrowKey::Left, kShift, {-40, 10, 5, 5}},
        {"Shift+Right at 2", {10, 10, 2, 5}, ArrowKey::Right, kShift, {11, 10, 1, 5}},
        {"Shift+Right at 1", {11, 10, 1, 5}, ArrowKey::Right, kShift, {11, 10, 1, 5}},
        {"Shift+Up grows upwards", {10, -9, 5, 5}, ArrowKey::Up, kShift, {10, -10, 5, 6}},
        {"Shift+Up at the view's top edge", {10, -10, 5, 5}, ArrowKey::Up, kShift, {10, -10, 5, 5}},
        {"Shift+Down at 1 gives height 0", {10, 10, 5, 1}, ArrowKey::Down, kShift, {10, 11, 5, 0}},
        {"Shift+Down at 0", {10, 11, 5, 0}, ArrowKey::Down, kShift, {10, 11, 5, 0}},
        {"Ctrl+Left at 3", {10, 10, 3, 5}, ArrowKey::Left, kCtrl, {10, 10, 2, 5}},
        {"Ctrl+Left at 2", {10, 10, 2, 5}, ArrowKey::Left, kCtrl, {10, 10, 2, 5}},
        {"Ctrl+Right widens", {450, 10, 5, 5}, ArrowKey::Right, kCtrl, {450, 10, 6, 5}},
        {"Ctrl+Right at the view's right edge", {450, 10, 10, 5}, ArrowKey::Right, kCtrl, {450, 10, 10, 5}},
        {"Ctrl+Up at 3", {10, 10, 5, 3}, ArrowKey::Up, kCtrl, {10, 10, 5, 2}},
        {"Ctrl+Up at 2", {10, 10, 5, 2}, ArrowKey::Up, kCtrl, {10, 10, 5, 2}},
        {"Ctrl+Down grows", {10, 380, 5, 9}, ArrowKey::Down, kCtrl, {10, 380, 5, 10}},
        {"Ctrl+Down at the view's bottom edge", {10, 380, 5, 10}, ArrowKey::Down, kCtrl, {10, 380, 5, 10}},
        {"Alt+Left moves", {-39, 10, 5, 5}, ArrowKey::Left, kAlt, {-40, 10, 5, 5}},
        {"Alt+Left at the edge", {-40, 10, 5, 5}, ArrowKey::Left, kAlt, {-40, 10, 5, 5}},
        {"Alt+Right moves", {454, 10, 5, 5}, ArrowKey::Right, kAlt, {455, 10, 5, 5}},
        {"Alt+Right at the edge", {455, 10, 5, 5}, ArrowKey::Right, kAlt, {455, 10, 5, 5}},
        {"Alt+Up moves", {10, -9, 5, 5}, ArrowKey::Up, kAlt, {10, -10, 5, 5}},
        {"Alt+Up at the edge", {10, -10, 5, 5}, ArrowKey::Up, kAlt, {10, -10, 5, 5}},
        {"Alt+Down moves", {10, 384, 5, 5}, ArrowKey::Down, kAlt, {10, 385, 5, 5}},
        {"Alt+Down at the edge", {10, 385, 5, 5}, ArrowKey::Down, kAlt, {10, 385, 5, 5}},
        {"Shift+Ctrl+Right shrinks from the left",
         {10, 10, 5, 5},
         ArrowKey::Right,
         {true, true, false},
         {11, 10, 4, 5}},
        {"Ctrl+Alt+Left acts as Ctrl", {10, 10, 5, 5}, ArrowKey::Left, {false, true, true}, {10, 10, 4, 5}},
        {"Shift+Left at the largest width",
         {10, 10, INT_MAX, 5},
         ArrowKey::Left,
         kShift,
         {9, 10, INT_MAX, 5}},
        {"Shift+Up at the largest height", {10, 10, 5, INT_MAX}, ArrowKey::Up, kShift, {10, 9, 5, INT_MAX}},
        {"no modifier changes nothing",
         {10, 10, 5, 5},
         ArrowKey::Left,
         {false, false, false},
         {10, 10, 5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Edit(c.before, c.key, c.modifiers), c.after);
    }
}

// The percent of each preset of the cycle, and of 150%, for readable cases.
std::optional<ZoomItem> Item(int percent) {
    // Only these twelve percents have an item; any other, such as 0, gives nullopt, which is how
    // the zoom table writes "no item".
    const std::pair<int, ZoomItem> items[] = {
        {5, ZoomItem::P5},     {10, ZoomItem::P10},   {20, ZoomItem::P20},   {25, ZoomItem::P25},
        {33, ZoomItem::P33},   {50, ZoomItem::P50},   {67, ZoomItem::P67},   {75, ZoomItem::P75},
        {100, ZoomItem::P100}, {150, ZoomItem::P150}, {200, ZoomItem::P200}, {300, ZoomItem::P300}};
    for (const auto& [p, item] : items)
        if (p == percent) return item;
    return std::nullopt;
}

// A checked preset steps from itself whatever the scale, so P67 at 66 gives 75 and 50. A fit mode,
// P150 or no check steps from the largest preset not above the scale: 60 lies over 50, so plus
// gives 67 and minus 33; 4 lies below 5, so plus gives 5 and minus nothing. 150 is not in the
// cycle, so from it plus is 200 and minus 75. The ends hold at 5 and 300.
TEST(ZoomKeys, CycleFromPresetsFitModesAndNoCheck) {
    const struct {
        const char* what;
        std::optional<ZoomItem> checked;
        int scale, plus, minus; // 0: nothing checked
    } cases[] = {
        {"100%", ZoomItem::P100, 100, 200, 75},
        {"200%", ZoomItem::P200, 200, 300, 100},
        {"300% stays", ZoomItem::P300, 300, 300, 200},
        {"5% stays", ZoomItem::P5, 5, 10, 5},
        {"10%", ZoomItem::P10, 10, 20, 5},
        {"a preset whatever the scale", ZoomItem::P67, 66, 75, 50},
        {"fit at 60", ZoomItem::FitWindow, 60, 67, 33},
        {"fit at exactly 50", ZoomItem::FitWidth, 50, 67, 33},
        {"fit at 4", ZoomItem::FitHeight, 4, 5, 0},
        {"fit at 5", ZoomItem::FitWindow, 5, 10, 5},
        {"fit at 300", ZoomItem::FitWindow, 300, 300, 200},
        {"fit at 1000", ZoomItem::FitWindow, 1000, 300, 200},
        {"150% by its scale", ZoomItem::P150, 150, 200, 75},
        {"nothing checked, by the scale", std::nullopt, 150, 200, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZoomKeyItem(c.checked, c.scale, +1), Item(c.plus));
        EXPECT_EQ(ZoomKeyItem(c.checked, c.scale, -1), Item(c.minus));
    }
}

// The scale 0 is ignored while a preset is checked. Each result is fed back as the next checked
// item, so the third press meets P300 and stays there.
TEST(ZoomKeys, RepeatedPlusFromHundredStopsAtThreeHundred) {
    std::vector<std::optional<ZoomItem>> seen;
    std::optional<ZoomItem> item = ZoomItem::P100;
    for (int i = 0; i < 3; ++i)
        seen.push_back(item = ZoomKeyItem(item, 0, +1));
    EXPECT_EQ(seen, (std::vector<std::optional<ZoomItem>>{ZoomItem::P200, ZoomItem::P300, ZoomItem::P300}));
}

// A digit d gives 10 × d, with 0 standing for 100; anything else, including digits outside ASCII,
// gives nullopt.
TEST(DigitKeys, DensityOfADigit) {
    EXPECT_EQ(DensityOfKey(u'0'), 100);
    EXPECT_EQ(DensityOfKey(u'1'), 10);
    EXPECT_EQ(DensityOfKey(u'7'), 70);
    EXPECT_EQ(DensityOfKey(u'9'), 90);
    EXPECT_EQ(DensityOfKey(u'a'), std::nullopt);
    EXPECT_EQ(DensityOfKey(u'+'), std::nullopt);
    EXPECT_EQ(DensityOfKey(u'\u0661'), std::nullopt) << "only the ASCII digits";
}

// Whole numbers are clamped to 1..100, so 0 and -5 give 1 and 250 gives 100. Text that is not a
// whole number in int range, such as the empty text, "7.5" or an eleven-digit number, falls back
// to 90.
TEST(NumberBoxes, TextToTheValueUsed) {
    const struct {
        const char16_t* text;
        int value;
    } cases[] = {{u"abc", 90}, {u"", 90}, {u"0", 1},     {u"-5", 1},   {u"250", 100},
                 {u"77", 77},  {u"1", 1}, {u"100", 100}, {u"7.5", 90}, {u"99999999999", 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
        EXPECT_EQ(BoxValue(c.text), c.value);
    }
}

} // namespace
