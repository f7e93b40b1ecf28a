/*
 * A form holding one chart at its top-left corner. Each resize stretches the chart to fill the
 * client area.
 */
#include "gui_analyser/chart_window.h"

TChartWindow::TChartWindow(QWidget* Owner, const UnicodeString& caption, int clientWidth, int clientHeight,
                           const UnicodeString& title)
    : TForm(Owner) {
    SetCaption(caption);
    Chart1 = new TChart(Client(), title);
    Chart1->move(0, 0);
    SetClientSize(clientWidth, clientHeight);
    // The handler is connected first and then run once, so the chart fills the client size set
    // above before any resize event arrives.
    OnResize = Handler(this, &TChartWindow::FormResize);
    FormResize(this);
}

void TChartWindow::FormResize(TObject*) {
    Chart1->resize(ClientWidth(), Chart1->height());
    Chart1->resize(Chart1->width(), ClientHeight());
}
