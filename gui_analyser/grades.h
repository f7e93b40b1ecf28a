#pragma once
// The four values as the main window shows them: numbers from the raw results of a
// measurement, and the Russian grade word of each number.

#include "platform/core/unicode_string.h"

struct DisplayValues {
    int brightness; // B, 0..100
    int contrast;   // C, 0..100
    int noise;      // N, 0 or more
    int sharpness;  // S, 0..100
    friend bool operator==(const DisplayValues&, const DisplayValues&) = default;
};

// rawBrightness: mean luminance bin - 128; rawContrast: span of the 80 % run (0..255);
// rawNoise: noise sum / pixel count; sharpness: already a percentage.
DisplayValues ToDisplayValues(int rawBrightness, int rawContrast, int rawNoise, int sharpness);

UnicodeString BrightnessWord(int B);
UnicodeString ContrastWord(int C);
UnicodeString NoiseWord(int N);
UnicodeString SharpnessWord(int S);
