/*
 * Builds the track bar as a horizontal QSlider and passes its value changes to OnChange; the
 * setters hand straight to QSlider, which clamps positions into the range.
 */
#include "platform/gui/track_bar.h"

#include "platform/gui/controls.h"
#include "platform/gui/qt_text.h"

TTrackBar::TTrackBar(QWidget* parent, int left, int top, int width, int height)
    : QSlider(Qt::Horizontal, parent) {
    PlaceControl(this, left, top, width, height);
    // The range is 0..10 with a tick under every whole step, and a page step moves the position by
    // 2.
    setRange(0, 10);
    setSingleStep(1);
    setPageStep(2);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    // QSlider emits valueChanged synchronously and only for a new value, after clamping it.
    connect(this, &QSlider::valueChanged, this, [this] { FireEvent(OnChange, this); });
}

void TTrackBar::SetRange(int min, int max) {
    setRange(min, max);
}

void TTrackBar::SetPosition(int position) {
    setValue(position);
}

void TTrackBar::SetHint(const UnicodeString& hint) {
    setToolTip(ToQString(hint));
}
