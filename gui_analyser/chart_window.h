#pragma once
// What the three chart windows share: one chart filling the client area.

#include "platform/gui/chart.h"
#include "platform/gui/form.h"

class TChartWindow : public TForm {
public:
    TChart* Chart1;
    void FormResize(TObject* Sender);

protected:
    // A window of clientWidth x clientHeight with one chart titled title.
    TChartWindow(QWidget* Owner, const UnicodeString& caption, int clientWidth, int clientHeight,
                 const UnicodeString& title);
};
