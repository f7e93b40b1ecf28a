#pragma once
// TPageControl: pages behind tabs, opening on the first page. Each page is a TTabSheet whose
// controls are placed at pixel positions inside it.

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
};
