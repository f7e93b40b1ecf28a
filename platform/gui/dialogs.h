#pragma once
// The open- and save-picture dialogs. Their filter is written as the original platform writes
// it: description|patterns|description|patterns..., patterns separated by ";".

#include <QStringList>
#include <QWidget>

#include "platform/core/unicode_string.h"

// The filter in Qt's form, one "description (pattern pattern ...)" a filter. A description
// that already ends in its parenthesised patterns keeps its words; the list is rewritten so
// that Qt reads every pattern.
QStringList QtNameFilters(const UnicodeString& filter);

class TPictureDialog {
public:
    UnicodeString Filter;
    // The file last chosen, or set by code.
    UnicodeString FileName;

    // Lets the user choose a file; true (and FileName set) when one was chosen.
    bool Execute();

protected:
    TPictureDialog(QWidget* owner, bool save) : owner_(owner), save_(save) {}

private:
    QWidget* owner_;
    bool save_;
};

// Chooses an existing file.
class TOpenPictureDialog : public TPictureDialog {
public:
    explicit TOpenPictureDialog(QWidget* owner) : TPictureDialog(owner, false) {}
};

// Chooses a name to save under, as typed: no extension is added, and an existing file is taken
// without a question (the caller decides what to do with the name).
class TSavePictureDialog : public TPictureDialog {
public:
    explicit TSavePictureDialog(QWidget* owner) : TPictureDialog(owner, true) {}
};
