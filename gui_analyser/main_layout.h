#pragma once
// Where the main window's charts, picture and value panel go for a given client size.

struct MainLayout {
    int chartWidth, chartHeight;
    int chart2Top, chart3Top;
    int imageLeft, imageWidth, imageHeight;
    int panelLeft, panelTop;
    friend bool operator==(const MainLayout&, const MainLayout&) = default;
};

// The charts keep left 3 and the first chart top 3; the picture keeps top 3; the panel keeps
// its size. Divisions truncate toward zero; tiny client areas give zero or negative sizes.
MainLayout ComputeMainLayout(int clientWidth, int clientHeight, int panelWidth, int panelHeight);

constexpr int kChartLeft = 3;
constexpr int kChart1Top = 3;
constexpr int kImageTop = 3;
