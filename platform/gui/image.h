#pragma once
// TImage: a picture control. It keeps its own copy of the picture and draws it by the Stretch,
// Proportional and Center settings; OnClick runs through the handler guard.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "platform/core/bitmap.h"
#include "platform/gui/handler_guard.h"

struct DrawRect {
    int left, top, width, height;
    friend bool operator==(const DrawRect&, const DrawRect&) = default;
};

// Where a picture of pictureWidth x pictureHeight is drawn in a control of controlWidth x
// controlHeight. Stretch scales it to the control; Proportional then keeps its aspect ratio
// at the largest size that fits (small pictures are enlarged too); Center centres it.
DrawRect PictureRect(int controlWidth, int controlHeight, int pictureWidth, int pictureHeight, bool stretch,
                     bool proportional, bool center);

// A 24-bit bitmap as a Qt image (same pixels).
QImage ToQImage(const TBitmap& bitmap);

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent);

    bool Stretch = false;
    bool Proportional = false;
    bool Center = false;

    // The picture takes a copy of bitmap.
    void Assign(const TBitmap& bitmap);
    // The picture takes a copy of another control's picture.
    void Assign(const TImage& other);
    int PictureWidth() const { return picture_.width(); }
    int PictureHeight() const { return picture_.height(); }
    const QImage& Picture() const { return picture_; }

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QPixmap scaled_;
    bool pressed_ = false;
};
