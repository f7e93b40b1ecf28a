#include "platform/gui/page_control.h"

#include <gtest/gtest.h>

#include "platform/gui/controls.h"

namespace {

TEST(PageControl, OpensOnTheFirstPageAndHoldsEachSheetsControls) {
    QWidget form;
    TPageControl pages(&form, 0, 0, 249, 417);
    TTabSheet* areas = pages.AddSheet(u"Areas");
    TTabSheet* background = pages.AddSheet(u"Background");
    TTabSheet* save = pages.AddSheet(u"Save settings");
    auto* label = new TLabel(background, 10, 16, u"Background quality");
    form.show();

    EXPECT_EQ(pages.geometry(), QRect(0, 0, 249, 417));
    EXPECT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.tabText(2), QString("Save settings"));
    EXPECT_EQ(pages.Pages(1), background);
    EXPECT_EQ(pages.ActivePage(), areas);
    EXPECT_EQ(label->pos(), QPoint(10, 16));
    EXPECT_FALSE(label->isVisible());

    pages.SetActivePage(background);
    EXPECT_TRUE(label->isVisible());
    pages.SetActivePage(save);
    EXPECT_FALSE(label->isVisible());
}

} // namespace
