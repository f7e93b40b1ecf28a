#include "platform/gui/page_control.h"

#include "platform/gui/controls.h"
#include "platform/gui/qt_text.h"

TPageControl::TPageControl(QWidget* parent, int left, int top, int width, int height) : QTabWidget(parent) {
    PlaceControl(this, left, top, width, height);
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
