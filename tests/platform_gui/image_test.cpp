#include "platform/gui/image.h"

#include <gtest/gtest.h>

TEST(PictureRect, StretchProportionalCenterFitsTheLargestSizeAndCentres) {
    struct Case {
        int cw, ch, pw, ph;
        bool stretch, proportional, center;
        DrawRect expected;
    };
    const Case cases[] = {
        // Wide picture in a tall control: width decides, centred vertically.
        {524, 417, 1000, 500, true, true, true, {0, 77, 524, 262}},
        // Tall picture: height decides, centred horizontally.
        {524, 417, 500, 1000, true, true, true, {158, 0, 208, 417}},
        // Small pictures are enlarged too.
        {524, 417, 10, 10, true, true, true, {53, 0, 417, 417}},
        // Proportional without centre draws from the top-left corner.
        {600, 400, 1000, 500, true, true, false, {0, 0, 600, 300}},
        // Stretch alone fills the control.
        {600, 400, 1000, 500, true, false, false, {0, 0, 600, 400}},
        // Neither: the picture's own size.
        {600, 400, 100, 50, false, false, true, {250, 175, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cw << "x" << c.ch << " " << c.pw << "x" << c.ph);
        EXPECT_EQ(PictureRect(c.cw, c.ch, c.pw, c.ph, c.stretch, c.proportional, c.center), c.expected);
    }
}

TEST(Image, KeepsACopyOfThePixelsInBlueGreenRedOrder) {
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    std::uint8_t* row = bitmap.ScanLine(0);
    row[0] = 0xFF; // pixel 0 blue
    row[5] = 0xFF; // pixel 1 red
    TImage image(nullptr);
    image.Assign(bitmap);
    bitmap.ScanLine(0)[0] = 0;
    ASSERT_EQ(image.PictureWidth(), 2);
    ASSERT_EQ(image.PictureHeight(), 1);
    EXPECT_EQ(image.Picture().pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(image.Picture().pixelColor(1, 0), QColor(255, 0, 0));
}
