/*
 * Checks how raw analysis results become display values and how each display value becomes a grade
 * word. The first test compares whole DisplayValues records for a table of raw brightness,
 * contrast, noise and S inputs; the four word tests share ExpectWords, which takes the grading
 * function as a plain function pointer and checks values on both sides of every threshold.
 */
#include "gui_analyser/grades.h"

#include <gtest/gtest.h>

#include <span>

TEST(DisplayValues, FromTheRawResults) {
    struct Case {
        int rawB, rawC, rawN, S;
        DisplayValues expected;
    };
    // S passes through unchanged in every row. Raw brightness -128, 0 and 127 show as 0, 50 and
    // 100. Raw contrast 204 to 206 shows as 80 and 207 as 81, and with that step a raw noise of 10
    // drops from 5 to 4.
    const Case cases[] = {
        {-128, 0, 0, 0, {0, 0, 0, 0}},
        {127, 255, 3, 100, {100, 100, 1, 100}},
        {0, 204, 10, 5, {50, 80, 5, 5}},
        {0, 205, 10, 5, {50, 80, 5, 5}},
        {0, 206, 10, 5, {50, 80, 5, 5}},
        {0, 207, 10, 5, {50, 81, 4, 5}},
        // Contrast 0: no noise, however noisy.
        {0, 2, 700, 5, {50, 0, 0, 5}},
        // A raw noise of 1 at contrast 100 truncates to 0.
        {0, 255, 1, 5, {50, 100, 0, 5}},
        {-1, 100, 25, 7, {49, 39, 25, 7}},
    };
    for (const Case& c : cases) {
        // The trace names the three raw inputs so a failing row can be found in the table.
        SCOPED_TRACE(testing::Message() << c.rawB << " " << c.rawC << " " << c.rawN);
        EXPECT_EQ(ToDisplayValues(c.rawB, c.rawC, c.rawN, c.S), c.expected);
    }
}

namespace {
struct WordCase {
    int value;
    const char16_t* word;
};

// A span lets each test pass its own array of any length without naming the count.
void ExpectWords(UnicodeString (*wordFor)(int), std::span<const WordCase> cases) {
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(wordFor(c.value), UnicodeString(c.word));
    }
}
} // namespace

TEST(GradeWords, BrightnessHasStrictUpperBounds) {
    // Each pair straddles a boundary: 19 and 20 differ, so 20 is the first value of the next word.
    const WordCase cases[] = {{0, u"минимальная"},   {19, u"минимальная"}, {20, u"низкая"},
                              {39, u"низкая"},       {40, u"нормальная"},  {59, u"нормальная"},
                              {60, u"высокая"},      {79, u"высокая"},     {80, u"максимальная"},
                              {100, u"максимальная"}};
    ExpectWords(BrightnessWord, cases);
}

TEST(GradeWords, ContrastHasStrictLowerBounds) {
    const WordCase cases[] = {{100, u"очень высокий"}, {81, u"очень высокий"}, {80, u"высокий"},
                              {61, u"высокий"},        {60, u"нормальный"},    {41, u"нормальный"},
                              {40, u"низкий"},         {21, u"низкий"},        {20, u"очень низкий"},
                              {0, u"очень низкий"}};
    ExpectWords(ContrastWord, cases);
}

TEST(GradeWords, NoiseHasStrictLowerBounds) {
    // Only 0 gives its own word, and 3 is the only value that gives "низкий".
    const WordCase cases[] = {{500, u"зашкаливает"},  {21, u"зашкаливает"}, {20, u"очень высокий"},
                              {13, u"очень высокий"}, {12, u"высокий"},     {7, u"высокий"},
                              {6, u"умеренный"},      {4, u"умеренный"},    {3, u"низкий"},
                              {2, u"очень низкий"},   {1, u"очень низкий"}, {0, u"отсутствует"}};
    ExpectWords(NoiseWord, cases);
}

TEST(GradeWords, SharpnessHasStrictLowerBounds) {
    const WordCase cases[] = {{100, u"максимальная"}, {61, u"максимальная"}, {60, u"очень высокая"},
                              {41, u"очень высокая"}, {40, u"высокая"},      {21, u"высокая"},
                              {20, u"средняя"},       {11, u"средняя"},      {10, u"низкая"},
                              {5, u"низкая"},         {4, u"очень низкая"},  {1, u"очень низкая"},
                              {0, u"отсутствует"}};
    ExpectWords(SharpnessWord, cases);
}
