/*
 * Difference chart window: its chart gets nine line series, filled together with the main window's
 * Chart1.
 */
#include "gui_analyser/unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* Owner)
    : TChartWindow(Owner, u"График разностей", 659, 391,
                   u"Разница с соседними пикселами (минимальная, средняя и максимальная)") {
    for (int i = 0; i < 9; ++i)
        Chart1->AddSeries(TSeriesKind::Line);
}
