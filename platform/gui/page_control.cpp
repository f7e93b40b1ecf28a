#include "platform/gui/page_control.h"

#include <QTabBar>

#include "platform/gui/controls.h"
#include "platform/gui/qt_text.h"

TPageControl::TPageControl(QWidget* parent, int left, int top, int width, int height) : QTabWidget(parent) {
    PlaceControl(this, left, top, width, height);
    auto* tabs = new QTabBar(this);
    // Qt's tabs take the focus only by the Tab key.
    tabs->setFocusPolicy(Qt::StrongFocus);
    // Connected before the tab widget connects its own page change, so that this runs first,
    // whatever chose the page: a click, Ctrl+Tab, the wheel or the program.
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) { KeepFocusOutOfTheNewPage(index); });
    setTabBar(tabs);
}

void TPageControl::KeepFocusOutOfTheNewPage(int index) {
    QWidget* leaving = currentWidget(); // the page still shown
    if (!leaving || indexOf(leaving) == index) return;
    QWidget* focused = window()->focusWidget();
    if (focused && leaving->isAncestorOf(focused)) tabBar()->setFocus(Qt::OtherFocusReason);
}

TTabSheet* TPageControl::AddSheet(const UnicodeString& caption) {
    auto* sheet = new TTabSheet;
    addTab(sheet, ToQString(caption));
    return sheet;
}

TTabSheet* TPageControl::Pages(int index) const {
    return static_cast<TTabSheet*>(widget(index));
}

TTabSheet* TPageControl::ActivePage() const {
    return static_cast<TTabSheet*>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
    setCurrentWidget(sheet);
}
