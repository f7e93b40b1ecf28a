#include "platform/gui/shape.h"

#include <QPainter>

#include "platform/gui/scroll_box.h"

TShape::TShape(TScrollBox* box) : QWidget(box->Content()), box_(box) {
    setMouseTracking(true);
    setGeometry(0, 0, 1, 1);
    QWidget::hide();
}

int TShape::Left() const {
    return x() - box_->HorzPosition();
}
int TShape::Top() const {
    return y() - box_->VertPosition();
}
void TShape::SetLeft(int left) {
    move(left + box_->HorzPosition(), y());
}
void TShape::SetTop(int top) {
    move(x(), top + box_->VertPosition());
}
void TShape::SetWidth(int width) {
    resize(width, height());
}
void TShape::SetHeight(int height) {
    resize(width(), height);
}

void TShape::SetBounds(int left, int top, int width, int height) {
    setGeometry(left + box_->HorzPosition(), top + box_->VertPosition(), width, height);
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
    QPainter painter(this);
    painter.setPen(Qt::black);
    // The hatch is drawn in the parent's pixels so that it stays put while the shape moves.
    painter.setBrush(QBrush(Qt::black, Qt::FDiagPattern));
    painter.setBrushOrigin(-pos());
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void TShape::mousePressEvent(QMouseEvent* event) {
    held_ = true;
    Mouse.Press(this, *event);
}
void TShape::mouseMoveEvent(QMouseEvent* event) {
    Mouse.Move(this, *event);
}
void TShape::mouseReleaseEvent(QMouseEvent* event) {
    held_ = event->buttons() != Qt::NoButton;
    Mouse.Release(this, *event);
    if (!held_ && !visible_) QWidget::hide();
}
