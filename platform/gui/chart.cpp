#include "platform/gui/chart.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimer>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <algorithm>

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

// Shows scale on axis: its range, a grid line and a label at each tick.
void ShowScale(QCategoryAxis* axis, const AxisScale& scale) {
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    axis->setStartValue(scale.min);
    for (const double tick : AxisTicks(scale))
        axis->append(ToQString(AxisLabel(tick)), tick);
    axis->setRange(scale.min, scale.max);
}

QCategoryAxis* MakeAxis() {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Qt Charts can reserve too little room for labels that grow after a range change; a number
    // shown whole beats "...".
    axis->setTruncateLabels(false);
    return axis;
}

} // namespace

TChart::TChart(QWidget* parent, const UnicodeString& title) : QChartView(parent) {
    // The view starts with a chart of its own; replacing it hands that one back to us.
    std::unique_ptr<QChart> initial(chart());
    auto* c = new QChart;
    c->setTitle(ToQString(title));
    c->legend()->hide();
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundRoundness(0);
    // A neutral wall, so that a white series (the luminance histogram) stays visible.
    c->setPlotAreaBackgroundBrush(QColor(0xC8, 0xC8, 0xC8));
    c->setPlotAreaBackgroundVisible(true);
    axisX_ = MakeAxis();
    axisY_ = MakeAxis();
    c->addAxis(axisX_, Qt::AlignBottom);
    c->addAxis(axisY_, Qt::AlignLeft);
    // The last x label is centred on the plot's right edge: room for half of "100" beyond it.
    const int overhang = QFontMetrics(axisX_->labelsFont()).horizontalAdvance(QStringLiteral("000")) / 2;
    c->setMargins(QMargins(2, 2, 2 + overhang, 2));
    setChart(c);
    setRenderHint(QPainter::Antialiasing, false);
    ShowScales(SpanAxis(0, 0), CountAxis(0, 0));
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
    // Positions run exactly over the points; counts from 0 to a round number above the highest
    // (an empty chart: both from 0 to 1).
    ShowScales(SpanAxis(minX, maxX), CountAxis(minY, maxY));
}

void TChart::ShowScales(const AxisScale& x, const AxisScale& y) {
    if (x != scaleX_) ShowScale(axisX_, x);
    if (y != scaleY_) ShowScale(axisY_, y);
    scaleX_ = x;
    scaleY_ = y;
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
