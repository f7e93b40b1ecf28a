/*
 * Histogram window: four line series, filled together with the main window's Chart2.
 */
#include "gui_analyser/unit5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* Owner)
    : TChartWindow(Owner, u"Гистограмма изображения", 635, 299, u"Гистограмма изображения") {
    for (int i = 0; i < 4; ++i)
        Chart1->AddSeries(TSeriesKind::Line);
}
