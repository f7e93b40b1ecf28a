#include "platform/gui/menus.h"

#include <gtest/gtest.h>

TEST(RadioMenu, ChoosingAnItemChecksItAloneAndChoosingItAgainTakesTheCheckAway) {
    TMenu menu(u"Масштаб");
    QActionGroup* group = menu.NewRadioGroup();
    std::vector<bool> seenChecked;
    TMenuItem* a = nullptr;
    TMenuItem* b = nullptr;
    const TNotifyEvent record = [&](TObject*) { seenChecked.push_back(a->Checked()); };
    a = menu.AddRadioItem(group, u"10%", record);
    b = menu.AddRadioItem(group, u"Вписать", record);
    b->SetChecked(true);

    a->Click();
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
    a->Click(); // the handler already sees the check gone
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(b->Checked());
    EXPECT_EQ(seenChecked, (std::vector<bool>{true, false}));
}

TEST(MainMenu, ItemsRunTheirHandlersAndKeepTheirCaptions) {
    TMainMenu main;
    TMenu* file = main.AddMenu(u"Файл");
    int opened = 0;
    TMenuItem* open = file->AddItem(u"Открыть", [&](TObject*) { ++opened; });
    file->AddSeparator();
    open->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(open->Caption(), UnicodeString(u"Открыть"));
    EXPECT_EQ(main.Bar()->actions().size(), 1);
}
