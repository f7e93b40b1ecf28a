#pragma once
// TShape: a rectangle laid over the controls of a scroll box, outlined and hatched diagonally
// (the hatch lets the picture below show through). Left and Top are in the scroll box's client
// pixels (the visible area, so they follow scrolling as the controls do); Width and Height may
// be 0, which shows nothing. It receives its own mouse events in its own pixels. A press on it
// holds the pointer until the last button is up, also when the shape is hidden meanwhile: its
// moves and its release still arrive here.

#include <QWidget>

#include "platform/gui/input_events.h"

class TScrollBox;

class TShape : public QWidget {
public:
    // A hidden 1 x 1 shape at the client area's top-left corner.
    explicit TShape(TScrollBox* box);

    int Left() const;
    int Top() const;
    int Width() const { return width(); }
    int Height() const { return height(); }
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
    // Shown whenever Visible and the owning window are: a hidden parent window must not make
    // the shape report itself hidden.
    bool visible_ = false;
    // A button went down on the shape and is not up yet.
    bool held_ = false;
    TScrollBox* box_;
};
