#include "gui_analyser/main_layout.h"

#include <gtest/gtest.h>

TEST(MainLayout, AtTheStartingClientSizeAndItsNeighbours) {
    struct Case {
        int cw, ch;
        MainLayout expected;
    };
    // chart w, h; chart2 top, chart3 top; image left, w, h; panel left, top
    const Case cases[] = {
        {1060, 661, {524, 207, 216, 429, 533, 524, 417, 606, 425}},
        // One more pixel changes neither the chart width nor the chart height.
        {1061, 661, {524, 207, 216, 429, 533, 524, 417, 606, 425}},
        {1060, 662, {524, 207, 216, 429, 533, 524, 418, 606, 426}},
        {1062, 664, {525, 208, 217, 431, 534, 525, 420, 608, 428}},
        {1059, 660, {523, 206, 215, 427, 532, 523, 416, 605, 424}},
        // Too small for the margins: the arithmetic goes on unchanged.
        {10, 20, {-1, -6, 3, 3, 8, -1, -224, -181, -216}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cw << " x " << c.ch);
        EXPECT_EQ(ComputeMainLayout(c.cw, c.ch, 377, 209), c.expected);
    }
}
