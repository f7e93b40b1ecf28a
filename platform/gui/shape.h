#pragma once
// TShape: a rectangle laid over the controls of a scroll box, outlined and hatched diagonally
// (the hatch lets the picture below show through). Left and Top are in the scroll box's client
// pixels (the visible area, so they follow scrolling as the controls do); Width and Height may
// be 0, which shows nothing. It receives its own mouse events in its own pixels. A press on it
// holds the pointer until the last button is up, also when the shape is hidden meanwhile: its
// moves and its release still arrive here.
//
// Left, Top, Width and Height read back as they were set, anywhere in the int range and negative
// sides included; the widget itself holds only the part of the rectangle that the scroll box
// can show (shape_geometry.h), so Qt's int arithmetic never overflows.

#include <QWidget>
#include <cstdint>

#include "platform/gui/input_events.h"
#include "platform/gui/shape_geometry.h"

class TScrollBox;

class TShape : public QWidget {
public:
    // A hidden 1 x 1 shape at the client area's top-left corner.
    explicit TShape(TScrollBox* box);

    int Left() const;
    int Top() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // All four at once: one move and resize instead of four.
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void Show();
    void Hide();

    TMouseEvents Mouse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Hands the widget the part of the rectangle it can hold.
    void PlaceWidget();
    // The event with its position in the shape's own pixels, which differ from the widget's
    // where the widget does not start at the rectangle's corner.
    QMouseEvent InShapePixels(const QMouseEvent& event) const;

    // The rectangle in the scroll box's content pixels (client pixels plus the scroll positions,
    // which scrolling does not change), as set.
    std::int64_t left_ = 0, top_ = 0;
    int width_ = 1, height_ = 1;
    // Which of the widget's sides are the rectangle's own edges.
    ShapeEdges edges_;
    // Shown whenever Visible and the owning window are: a hidden parent window must not make
    // the shape report itself hidden.
    bool visible_ = false;
    // A button went down on the shape and is not up yet.
    bool held_ = false;
    TScrollBox* box_;
};
