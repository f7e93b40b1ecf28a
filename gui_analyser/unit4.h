#pragma once
// Unit4: the difference chart window.

#include "gui_analyser/chart_window.h"

class TForm4 : public TChartWindow {
public:
    explicit TForm4(QWidget* Owner);
};

extern TForm4* Form4;
