/*
 * Contrast-curve window: a line series for the curve and a point series for the contrast value.
 */
#include "gui_analyser/unit6.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* Owner) : TChartWindow(Owner, u"Кривая контраста", 635, 393, u"Кривая контраста") {
    Chart1->AddSeries(TSeriesKind::Line);
    Chart1->AddSeries(TSeriesKind::Point);
}
