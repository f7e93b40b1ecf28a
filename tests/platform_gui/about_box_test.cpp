// The about box both window programs show.
#include "platform/gui/about_box.h"

#include <gtest/gtest.h>

// The panel is etched: a lowered bevel on its outermost pixels and a raised one just inside,
// each read in the middle of an edge, away from the corners the edges share.
TEST(AboutBox, ThePanelIsEtchedWithALoweredOuterAndARaisedInnerBevel) {
    TAboutBoxForm box(nullptr, u"About", u"Product", u"Version 1.0");
    const QImage panel = box.Panel1->grab().toImage();
    ASSERT_EQ(panel.size(), QSize(281, 161));
    const QPalette& palette = box.Panel1->palette();
    const std::string light = palette.color(QPalette::Light).name().toStdString();
    const std::string shadow = palette.color(QPalette::Dark).name().toStdString();
    // A line missing or in the wrong colour shows only where all three differ.
    const std::string face = palette.color(QPalette::Window).name().toStdString();
    ASSERT_NE(light, shadow);
    ASSERT_NE(light, face);
    ASSERT_NE(shadow, face);

    const int right = panel.width() - 1;
    const int bottom = panel.height() - 1;
    const int middleX = panel.width() / 2;
    const int middleY = panel.height() / 2;
    struct Case {
        const char* edge;
        QPoint pixel;
        std::string expected;
    };
    const Case cases[] = {
        {"outer top", {middleX, 0}, shadow},
        {"outer left", {0, middleY}, shadow},
        {"outer right", {right, middleY}, light},
        {"outer bottom", {middleX, bottom}, light},
        {"inner top", {middleX, 1}, light},
        {"inner left", {1, middleY}, light},
        {"inner right", {right - 1, middleY}, shadow},
        {"inner bottom", {middleX, bottom - 1}, shadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        EXPECT_EQ(panel.pixelColor(c.pixel).name().toStdString(), c.expected);
    }
}
