#include "platform/gui/shape.h"

#include <QPainter>
#include <algorithm>
#include <climits>

#include "platform/core/int_range.h"
#include "platform/gui/scroll_box.h"

static_assert(kWidgetSizeMax == QWIDGETSIZE_MAX);

TShape::TShape(TScrollBox* box) : QWidget(box->Content()), box_(box) {
    setMouseTracking(true);
    PlaceWidget();
    QWidget::hide();
}

int TShape::Left() const {
    return ClampToInt(left_ - box_->HorzPosition());
}
int TShape::Top() const {
    return ClampToInt(top_ - box_->VertPosition());
}
void TShape::SetLeft(int left) {
    left_ = std::int64_t{left} + box_->HorzPosition();
    PlaceWidget();
}
void TShape::SetTop(int top) {
    top_ = std::int64_t{top} + box_->VertPosition();
    PlaceWidget();
}
void TShape::SetWidth(int width) {
    width_ = width;
    PlaceWidget();
}
void TShape::SetHeight(int height) {
    height_ = height;
    PlaceWidget();
}

void TShape::SetBounds(int left, int top, int width, int height) {
    left_ = std::int64_t{left} + box_->HorzPosition();
    top_ = std::int64_t{top} + box_->VertPosition();
    width_ = width;
    height_ = height;
    PlaceWidget();
}

void TShape::PlaceWidget() {
    const WidgetSpan x = WidgetSpanOf(left_, width_);
    const WidgetSpan y = WidgetSpanOf(top_, height_);
    const ShapeEdges edges{x.startIsEdge, y.startIsEdge, x.endIsEdge, y.endIsEdge};
    setGeometry(x.start, y.start, x.length, y.length);
    // The widget's geometry may stay while the edges it outlines change.
    if (edges != edges_) update();
    edges_ = edges;
}

void TShape::Show() {
    visible_ = true;
    QWidget::show();
    raise();
}

void TShape::Hide() {
    visible_ = false;
    // Qt drops the rest of a press whose widget is hidden; so while one is held the shape stays,
    // drawn as nothing, and goes at the release.
    if (held_) {
        update();
        return;
    }
    QWidget::hide();
}

void TShape::paintEvent(QPaintEvent*) {
    if (!visible_) return;
    const ShapePainting painting = PaintingOf(width(), height(), edges_);
    QPainter painter(this);
    for (const PaintRect& r : painting.outline)
        painter.fillRect(r.x, r.y, r.width, r.height, Qt::black);
    // The hatch is drawn in the parent's pixels so that it stays put while the shape moves.
    painter.setBrushOrigin(-pos());
    for (const PaintRect& r : painting.hatch)
        painter.fillRect(r.x, r.y, r.width, r.height, QBrush(Qt::black, Qt::FDiagPattern));
}

QMouseEvent TShape::InShapePixels(const QMouseEvent& event) const {
    // The widget starts at (x(), y()) of the content, the rectangle at (left_, top_): far from
    // each other when the rectangle reaches beyond what the widget can hold. Whole pixels up to
    // 2^53 are exact in a double; the handlers' pixels are kept in the int range.
    const QPointF at =
        event.position() + QPointF(static_cast<double>(x() - left_), static_cast<double>(y() - top_));
    const QPointF kept(std::clamp(at.x(), double{INT_MIN}, double{INT_MAX}),
                       std::clamp(at.y(), double{INT_MIN}, double{INT_MAX}));
    return QMouseEvent(event.type(), kept, event.scenePosition(), event.globalPosition(), event.button(),
                       event.buttons(), event.modifiers(), event.pointingDevice());
}

void TShape::mousePressEvent(QMouseEvent* event) {
    held_ = true;
    Mouse.Press(this, InShapePixels(*event));
}
void TShape::mouseMoveEvent(QMouseEvent* event) {
    Mouse.Move(this, InShapePixels(*event));
}
void TShape::mouseReleaseEvent(QMouseEvent* event) {
    held_ = event->buttons() != Qt::NoButton;
    Mouse.Release(this, InShapePixels(*event));
    if (!held_ && !visible_) QWidget::hide();
}
