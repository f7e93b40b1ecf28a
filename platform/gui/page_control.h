#pragma once
// TPageControl: pages behind tabs, opening on the first page. Each page is a TTabSheet whose
// controls are placed at pixel positions inside it.
//
// Focus as on Windows: a click on a tab gives the focus to the tabs (so a box that had it is
// left, and its exit runs), and no change of page ever puts the focus into a page's control.
// Qt's own page change moves the focus into the new page when it was in the old one, to the
// control the user last had there or the first that takes the focus: a box could then be left
// later without the user ever having been in it.

#include <QTabWidget>

#include "platform/core/unicode_string.h"

class TTabSheet : public QWidget {
public:
    explicit TTabSheet(QWidget* parent = nullptr) : QWidget(parent) {}
};

class TPageControl : public QTabWidget {
public:
    TPageControl(QWidget* parent, int left, int top, int width, int height);

    // A new page with its tab caption, after the existing ones.
    TTabSheet* AddSheet(const UnicodeString& caption);
    int PageCount() const { return count(); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* sheet);

private:
    // Runs as the tabs choose page index, before the page is shown: a focus inside the page
    // being left moves to the tabs.
    void KeepFocusOutOfTheNewPage(int index);
};
