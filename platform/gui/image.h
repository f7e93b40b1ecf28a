#pragma once
// TImage: a picture control. It owns its picture's 24-bit bitmap and draws it by the Stretch,
// Proportional and Center settings. A paint draws only the part of the picture that is exposed,
// scaled straight from the bitmap's memory: its cost follows the visible pixels, not the
// picture's. OnClick and the mouse events run through the handler guard.

#include <QImage>
#include <QRect>
#include <QWidget>
#include <memory>

#include "platform/core/bitmap.h"
#include "platform/gui/handler_guard.h"
#include "platform/gui/input_events.h"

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

    // The picture takes a copy of bitmap, or takes bitmap over.
    void Assign(const TBitmap& bitmap);
    void Assign(TBitmap&& bitmap);
    // The picture takes a copy of another control's picture (shared until either changes).
    void Assign(const TImage& other);
    // The picture shows bitmap itself, which its owner must no longer change; Bitmap() gives
    // the control pixels of its own first.
    void Assign(std::shared_ptr<TBitmap> bitmap);
    // The picture's bitmap, for writing its scan lines in place; call Changed() afterwards.
    TBitmap& Bitmap();
    const TBitmap& Bitmap() const { return *bitmap_; }
    // Shows what was written into Bitmap().
    void Changed();

    int PictureWidth() const { return bitmap_->Width(); }
    int PictureHeight() const { return bitmap_->Height(); }
    // A copy of the picture as a Qt image.
    QImage Picture() const { return view_.copy(); }

    TNotifyEvent OnClick;
    TMouseEvents Mouse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<TBitmap> bitmap_;
    QImage view_; // the bitmap's own memory seen as a Qt image (no copy)
    bool pressed_ = false;
};
