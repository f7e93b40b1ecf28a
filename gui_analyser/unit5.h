#pragma once
// Unit5: the histogram chart window.

#include "gui_analyser/chart_window.h"

class TForm5 : public TChartWindow {
public:
    explicit TForm5(QWidget* Owner);
};

extern TForm5* Form5;
