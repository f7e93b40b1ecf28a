#pragma once
// The open-picture dialog. Its filter is written as the original platform writes it:
// description|patterns|description|patterns..., patterns separated by ";".

#include <QStringList>
#include <QWidget>

#include "platform/core/unicode_string.h"

// The filter in Qt's form, one "description (pattern pattern ...)" a filter. A description
// that already ends in its parenthesised patterns keeps its words; the list is rewritten so
// that Qt reads every pattern.
QStringList QtNameFilters(const UnicodeString& filter);

class TOpenPictureDialog {
public:
    explicit TOpenPictureDialog(QWidget* owner) : owner_(owner) {}

    UnicodeString Filter;
    // The file last chosen, or set by code.
    UnicodeString FileName;

    // Lets the user choose a file; true (and FileName set) when one was chosen.
    bool Execute();

private:
    QWidget* owner_;
};
