#include "platform/gui/page_control.h"

#include <QApplication>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/gui/controls.h"
#include "platform/gui/form.h"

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

// Two pages with a box each, in an active window; the user has been in the second page's box
// before (Qt would give it the focus back whenever that page is chosen) and is now in the first.
struct BoxesOnTwoPages {
    TForm form;
    TPageControl* pages = new TPageControl(form.Client(), 0, 0, 200, 150);
    TTabSheet* first = pages->AddSheet(u"First");
    TTabSheet* second = pages->AddSheet(u"Second");
    TEdit* firstBox = new TEdit(first, 10, 10, 50, 21);
    TEdit* secondBox = new TEdit(second, 10, 10, 50, 21);
    int firstExits = 0, secondExits = 0;

    ::testing::AssertionResult Start() {
        firstBox->OnExit = [this](TObject*) { ++firstExits; };
        secondBox->OnExit = [this](TObject*) { ++secondExits; };
        form.SetClientSize(200, 150);
        form.Show();
        if (!QTest::qWaitForWindowActive(&form)) return ::testing::AssertionFailure() << "no active window";
        pages->SetActivePage(second);
        secondBox->setFocus(Qt::MouseFocusReason);
        pages->SetActivePage(first);
        firstBox->setFocus(Qt::MouseFocusReason);
        firstExits = secondExits = 0;
        return ::testing::AssertionSuccess();
    }
};

// As on Windows: the tabs keep the focus through every change of page, however it is made, and
// a box that had the focus is left first (its exit runs); no box gets the focus by itself.
TEST(PageControl, AChangeOfPageLeavesTheFocusOnTheTabs) {
    struct Case {
        const char* how;
        std::function<void(BoxesOnTwoPages&)> toSecondPage;
    };
    const Case cases[] = {
        {"a click on its tab",
         [](BoxesOnTwoPages& w) {
             QTabBar* tabs = w.pages->tabBar();
             QTest::mouseClick(w.form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                               tabs->mapTo(&w.form, tabs->tabRect(1).center()));
         }},
        {"Ctrl+Tab", [](BoxesOnTwoPages& w) { QTest::keyClick(w.form.windowHandle(), Qt::Key_Tab, Qt::ControlModifier); }},
        {"the wheel over the tabs",
         [](BoxesOnTwoPages& w) {
             QTabBar* tabs = w.pages->tabBar();
             const QPointF at = tabs->tabRect(0).center();
             QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(tabs, &wheel);
         }},
        {"the program", [](BoxesOnTwoPages& w) { w.pages->SetActivePage(w.second); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        BoxesOnTwoPages w;
        ASSERT_TRUE(w.Start());
        ASSERT_EQ(QApplication::focusWidget(), w.firstBox);

        c.toSecondPage(w);
        EXPECT_EQ(w.pages->ActivePage(), w.second);
        EXPECT_EQ(QApplication::focusWidget(), w.pages->tabBar());
        EXPECT_EQ(w.firstExits, 1);
        w.pages->SetActivePage(w.first);
        w.pages->SetActivePage(w.second);
        EXPECT_EQ(QApplication::focusWidget(), w.pages->tabBar());
        EXPECT_EQ(w.firstExits, 1);
        EXPECT_EQ(w.secondExits, 0);
    }
}

} // namespace
