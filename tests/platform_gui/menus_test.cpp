#include "platform/gui/menus.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

#include "platform/gui/form.h"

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

// A menu opened with a click and closed with Escape hands the keyboard back to its window: the
// next key reaches the window's key handler, and no menu opens again.
TEST(MainMenu, AKeyAfterEscapeClosedAMenuReachesTheWindow) {
    TForm form;
    TMainMenu main;
    TMenu* view = main.AddMenu(u"View");
    int chosen = 0;
    view->AddItem(u"5%", [&](TObject*) { ++chosen; });
    view->AddItem(u"10%", [&](TObject*) { ++chosen; });
    form.SetMainMenu(&main);
    std::vector<WORD> keys;
    form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keys.push_back(key); };
    form.SetClientSize(200, 100);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QMenuBar* bar = main.Bar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(view->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000));
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_FALSE(view->isVisible());
    // Sent as the system sends keys, to the window (and there to whatever holds its focus); the
    // offscreen platform's focus window may still be the closed menu's.
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    QTest::keyClick(form.windowHandle(), Qt::Key_Down);
    EXPECT_FALSE(view->isVisible()) << "the menu bar took the key";
    EXPECT_EQ(keys, (std::vector<WORD>{VK_SPACE, VK_DOWN}));
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(bar->activeAction(), nullptr);
}
