#include "platform/gui/chart.h"

#include <QMouseEvent>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/gui/qt_text.h"

QColor ToQColor(TColor colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void TChartSeries::AddXY(double x, double y, const UnicodeString& label, TColor colour) {
    points_.push_back({x, y, label, colour});
    chart_->ScheduleFlush();
}

void TChartSeries::Clear() {
    points_.clear();
    chart_->ScheduleFlush();
}

namespace {

// The value axis from low up to a round number at or above high, ticks at round steps (1, 2 or
// 5 times a power of ten), about five of them.
void SetValueRange(QValueAxis* axis, double low, double high) {
    const double rough = (high - low) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double ratio = rough / power; // 1 up to 10
    const double step = ratio <= 1 ? power : ratio <= 2 ? 2 * power : ratio <= 5 ? 5 * power : 10 * power;
    const double top = low + step * std::ceil((high - low) / step);
    axis->setRange(low, top);
    axis->setTickCount(static_cast<int>(std::lround((top - low) / step)) + 1);
}

} // namespace

TChart::TChart(QWidget* parent, const UnicodeString& title) : QChartView(parent) {
    // The view starts with a chart of its own; replacing it hands that one back to us.
    std::unique_ptr<QChart> initial(chart());
    auto* c = new QChart;
    c->setTitle(ToQString(title));
    c->legend()->hide();
    c->setAnimationOptions(QChart::NoAnimation);
    c->setMargins(QMargins(2, 2, 2, 2));
    c->setBackgroundRoundness(0);
    // A neutral wall, so that a white series (the luminance histogram) stays visible.
    c->setPlotAreaBackgroundBrush(QColor(0xC8, 0xC8, 0xC8));
    c->setPlotAreaBackgroundVisible(true);
    axisX_ = new QValueAxis;
    axisY_ = new QValueAxis;
    axisX_->setLabelFormat(QStringLiteral("%g"));
    axisY_->setLabelFormat(QStringLiteral("%g"));
    // Qt Charts can reserve too little room for labels that grow after a range change; a
    // number shown whole beats "...".
    // 0..255 and 0..100 in five steps fall on whole numbers.
    axisX_->setTickCount(6);
    axisX_->setTruncateLabels(false);
    axisY_->setTruncateLabels(false);
    c->addAxis(axisX_, Qt::AlignBottom);
    c->addAxis(axisY_, Qt::AlignLeft);
    setChart(c);
    setRenderHint(QPainter::Antialiasing, false);
}

TChart::~TChart() = default;

TChartSeries* TChart::AddSeries(TSeriesKind kind) {
    QXYSeries* s = nullptr;
    if (kind == TSeriesKind::Point) {
        auto* points = new QScatterSeries;
        points->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        points->setMarkerSize(7);
        s = points;
    } else {
        s = new QLineSeries;
    }
    chart()->addSeries(s);
    s->attachAxis(axisX_);
    s->attachAxis(axisY_);
    series_.push_back(std::make_unique<TChartSeries>(this, s));
    return series_.back().get();
}

void TChart::ScheduleFlush() {
    if (flushPending_) return;
    flushPending_ = true;
    QTimer::singleShot(0, this, [this] { Flush(); });
}

void TChart::Flush() {
    flushPending_ = false;
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& s : series_) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(s->points_.size()));
        for (const TChartPoint& p : s->points_) {
            points.append(QPointF(p.x, p.y));
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Every point of a series here has the series' colour; the last one added decides.
        if (!s->points_.empty()) {
            const QColor colour = ToQColor(s->points_.back().colour);
            s->series_->setColor(colour);
            if (auto* scatter = qobject_cast<QScatterSeries*>(s->series_)) scatter->setBorderColor(colour);
        }
        s->series_->replace(points);
    }
    if (!any) {
        axisX_->setRange(0, 1);
        axisY_->setRange(0, 1);
        return;
    }
    if (maxX <= minX) maxX = minX + 1;
    if (maxY <= minY) maxY = minY + 1;
    // The x axis spans the points exactly (0..255, 0..100): six ticks fall on whole numbers.
    axisX_->setRange(minX, maxX);
    SetValueRange(axisY_, minY, maxY);
}

void TChart::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QChartView::mousePressEvent(event);
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QChartView::mouseReleaseEvent(event);
    if (click) FireEvent(OnClick, this);
}
