/*
 * Lays out the charts in the left half and the picture and value panel in the right half. Their
 * sizes come from the client size after 25 pixels are subtracted from its height.
 */
#include "gui_analyser/main_layout.h"

MainLayout ComputeMainLayout(int clientWidth, int clientHeight, int panelWidth, int panelHeight) {
    MainLayout l{};
    // For an 800 x 625 client, the charts are 394 x 195. The second chart's top is then 3 + 195 +
    // 6 = 204.
    l.chartWidth = clientWidth / 2 - 6;
    l.chartHeight = (clientHeight - 25) / 3 - 5;
    l.chart2Top = kChart1Top + l.chartHeight + 6;
    l.chart3Top = l.chart2Top + l.chartHeight + 6;
    l.imageLeft = kChartLeft + l.chartWidth + 6;
    l.imageWidth = l.chartWidth;
    l.imageHeight = (clientHeight - 25) - panelHeight - 10;
    l.panelTop = kImageTop + l.imageHeight + 5;
    l.panelLeft = l.imageLeft + (l.imageWidth - panelWidth) / 2;
    return l;
}
