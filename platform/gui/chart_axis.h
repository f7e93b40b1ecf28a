#pragma once
// The charts' axis arithmetic: where an axis runs, where its ticks fall and how they are
// labelled. The charts show counts and percentages, so every tick is a whole number.

#include <vector>

#include "platform/core/unicode_string.h"

struct AxisScale {
    double min; // the axis's ends
    double max;
    double step; // between ticks: 1, 2 or 5 times a power of ten, never below 1

    bool operator==(const AxisScale&) const = default;
};

// The round step nearest to a fifth of span: 1, 2 or 5 times a power of ten, and at least 1.
double RoundTickStep(double span);

// An axis of counts: from 0 (lower only for a negative low) up to the first tick at or above
// high. An empty range still spans one step.
AxisScale CountAxis(double low, double high);

// An axis of positions (0..255, 0..100): exactly from low to high, ticks at the round steps inside.
AxisScale SpanAxis(double low, double high);

// The ticks of scale: the multiples of its step from its min to its max.
std::vector<double> AxisTicks(const AxisScale& scale);

// A tick's label: the whole number, its digits in groups of three (a no-break space between
// them) from 10 000 up.
UnicodeString AxisLabel(double value);
