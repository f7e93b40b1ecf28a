#pragma once
// Unit6: the contrast-curve chart window.

#include "gui_analyser/chart_window.h"

class TForm6 : public TChartWindow {
public:
    explicit TForm6(QWidget* Owner);
};

extern TForm6* Form6;
