#include "platform/gui/image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

DrawRect PictureRect(int controlWidth, int controlHeight, int pictureWidth, int pictureHeight, bool stretch,
                     bool proportional, bool center) {
    int w = pictureWidth;
    int h = pictureHeight;
    if (stretch && pictureWidth > 0 && pictureHeight > 0) {
        w = controlWidth;
        h = controlHeight;
        if (proportional) {
            // Compare the aspect ratios in 64 bits: the side that limits decides the scale.
            const long long byWidth = static_cast<long long>(controlWidth) * pictureHeight;
            const long long byHeight = static_cast<long long>(controlHeight) * pictureWidth;
            if (byWidth <= byHeight) {
                h = static_cast<int>(byWidth / pictureWidth);
            } else {
                w = static_cast<int>(byHeight / pictureHeight);
            }
        }
    }
    int left = 0;
    int top = 0;
    if (center) {
        left = (controlWidth - w) / 2;
        top = (controlHeight - h) / 2;
    }
    return {left, top, w, h};
}

QImage ToQImage(const TBitmap& bitmap) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_BGR888);
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::memcpy(image.scanLine(y), bitmap.ScanLine(y), bitmap.RowBytes());
    }
    return image;
}

namespace {
// A Qt image over a 24-bit bitmap's memory: rows carry no padding.
QImage ViewOf(const TBitmap& bitmap) {
    if (bitmap.Width() == 0 || bitmap.Height() == 0) return QImage();
    return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.RowBytes()), QImage::Format_BGR888);
}
} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent), bitmap_(std::make_shared<TBitmap>()) {
    // Moves without a button reach the mouse handlers too.
    setMouseTracking(true);
}

void TImage::Assign(const TBitmap& bitmap) {
    bitmap_ = std::make_shared<TBitmap>(bitmap);
    Changed();
}

void TImage::Assign(TBitmap&& bitmap) {
    bitmap_ = std::make_shared<TBitmap>();
    bitmap.MoveTo(*bitmap_);
    Changed();
}

void TImage::Assign(const TImage& other) {
    bitmap_ = other.bitmap_;
    Changed();
}

void TImage::Assign(std::shared_ptr<TBitmap> bitmap) {
    bitmap_ = std::move(bitmap);
    Changed();
}

TBitmap& TImage::Bitmap() {
    // Copy on write: a picture shared with another control gets its own pixels first.
    if (bitmap_.use_count() > 1) {
        bitmap_ = std::make_shared<TBitmap>(*bitmap_);
        view_ = ViewOf(*bitmap_);
    }
    return *bitmap_;
}

void TImage::Changed() {
    view_ = ViewOf(*bitmap_);
    update();
}

void TImage::paintEvent(QPaintEvent* event) {
    if (view_.isNull()) return;
    const DrawRect r =
        PictureRect(width(), height(), view_.width(), view_.height(), Stretch, Proportional, Center);
    if (r.width <= 0 || r.height <= 0) return;
    QPainter painter(this);
    // The painter maps the whole picture onto its place but fills only the exposed pixels,
    // fetching each from the bitmap (nearest pixel, no smoothing).
    painter.setClipRect(event->rect());
    painter.drawImage(QRect(r.left, r.top, r.width, r.height), view_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    Mouse.Press(this, *event);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    Mouse.Move(this, *event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    Mouse.Release(this, *event);
    if (click) FireEvent(OnClick, this);
}
