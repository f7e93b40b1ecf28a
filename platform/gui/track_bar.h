#pragma once
// TTrackBar: a horizontal slider over a range of whole numbers. Its position always lies in the
// range: a position set by the program is clamped to it. OnChange runs at once, before the
// setting returns, whenever the position really changes, whether the user or the program moved
// it; setting the position it already has runs nothing.

#include <QSlider>

#include "platform/core/unicode_string.h"
#include "platform/gui/handler_guard.h"

class TTrackBar : public QSlider {
public:
    // Range 0..10, position 0, as a new track bar of the class library.
    TTrackBar(QWidget* parent, int left, int top, int width, int height);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    // A position outside the new range is clamped into it (OnChange runs when that moves it).
    void SetRange(int min, int max);
    int Position() const { return value(); }
    void SetPosition(int position);
    // The tooltip shown over the slider.
    void SetHint(const UnicodeString& hint);

    TNotifyEvent OnChange;
};
