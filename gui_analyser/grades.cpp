/*
 * Turns raw measurement results into display numbers, and maps each number to a Russian grade word
 * through descending thresholds.
 */
#include "gui_analyser/grades.h"

DisplayValues ToDisplayValues(int rawBrightness, int rawContrast, int rawNoise, int sharpness) {
    DisplayValues v{};
    // Adding 12800 moves the range -128..127 onto 0..100. A raw value of -128 gives 0, and 127
    // gives 25500 / 255 = 100.
    v.brightness = (rawBrightness * 100 + 12800) / 255;
    v.contrast = rawContrast * 100 / 255;
    // Noise is scaled by 40 and divided by the contrast, which is 0 for no contrast. The
    // multiplication is done in long long so it cannot overflow int. For example, rawNoise 5 with
    // contrast 50 gives 4.
    v.noise = v.contrast == 0 ? 0 : static_cast<int>(static_cast<long long>(rawNoise) * 40 / v.contrast);
    v.sharpness = sharpness;
    return v;
}

// Each bound belongs to the higher grade: B = 40 reads "нормальная".
UnicodeString BrightnessWord(int B) {
    if (B < 20) return u"минимальная";
    if (B < 40) return u"низкая";
    if (B < 60) return u"нормальная";
    if (B < 80) return u"высокая";
    return u"максимальная";
}

UnicodeString ContrastWord(int C) {
    if (C > 80) return u"очень высокий";
    if (C > 60) return u"высокий";
    if (C > 40) return u"нормальный";
    if (C > 20) return u"низкий";
    return u"очень низкий";
}

// N = 3 reads "низкий". Zero and negative values read "отсутствует".
UnicodeString NoiseWord(int N) {
    if (N > 20) return u"зашкаливает";
    if (N > 12) return u"очень высокий";
    if (N > 6) return u"высокий";
    if (N > 3) return u"умеренный";
    if (N > 2) return u"низкий";
    if (N > 0) return u"очень низкий";
    return u"отсутствует";
}

UnicodeString SharpnessWord(int S) {
    if (S > 60) return u"максимальная";
    if (S > 40) return u"очень высокая";
    if (S > 20) return u"высокая";
    if (S > 10) return u"средняя";
    if (S > 4) return u"низкая";
    if (S > 0) return u"очень низкая";
    return u"отсутствует";
}
