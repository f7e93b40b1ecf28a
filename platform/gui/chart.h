#pragma once
// TChart: a chart holding series by index, on Qt Charts. Points are added one at a time with
// AddXY and removed together with Clear; the series keeps them and the chart draws them at the
// next turn of the message loop (or at Flush), so that adding thousands of points stays cheap.

#include <QColor>
#include <QtCharts/QChartView>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/unicode_string.h"
#include "platform/gui/chart_axis.h"
#include "platform/gui/handler_guard.h"

class QXYSeries;
class QCategoryAxis;
class TChart;

// A colour as the original platform writes it: 0x00BBGGRR.
using TColor = std::uint32_t;
QColor ToQColor(TColor colour);

struct TChartPoint {
    double x;
    double y;
    UnicodeString label;
    TColor colour;
};

enum class TSeriesKind { Line, Point };

class TChartSeries {
public:
    TChartSeries(TChart* chart, QXYSeries* series) : chart_(chart), series_(series) {}

    void AddXY(double x, double y, const UnicodeString& label, TColor colour);
    void Clear();
    int Count() const { return static_cast<int>(points_.size()); }
    const TChartPoint& Point(int index) const { return points_.at(static_cast<std::size_t>(index)); }
    const std::vector<TChartPoint>& Points() const { return points_; }

private:
    friend class TChart;
    TChart* chart_;
    QXYSeries* series_;
    std::vector<TChartPoint> points_;
};

class TChart : public QChartView {
public:
    TChart(QWidget* parent, const UnicodeString& title);
    ~TChart() override;

    TChartSeries* AddSeries(TSeriesKind kind);
    TChartSeries* Series(int index) const { return series_.at(static_cast<std::size_t>(index)).get(); }
    int SeriesCount() const { return static_cast<int>(series_.size()); }

    // Draws the points added so far now rather than at the next turn of the message loop.
    void Flush();

    TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TChartSeries;
    void ScheduleFlush();
    void ShowScales(const AxisScale& x, const AxisScale& y);

    std::vector<std::unique_ptr<TChartSeries>> series_;
    QCategoryAxis* axisX_;
    QCategoryAxis* axisY_;
    AxisScale scaleX_{0, 0, 0}; // what the axes show
    AxisScale scaleY_{0, 0, 0};
    bool flushPending_ = false;
    bool pressed_ = false;
};
