#include "platform/gui/image.h"

#include <QMouseEvent>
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

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::Assign(const TBitmap& bitmap) {
    picture_ = ToQImage(bitmap);
    scaled_ = QPixmap();
    update();
}

void TImage::Assign(const TImage& other) {
    picture_ = other.picture_; // shared until one of them changes
    scaled_ = QPixmap();
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    const DrawRect r =
        PictureRect(width(), height(), picture_.width(), picture_.height(), Stretch, Proportional, Center);
    if (r.width <= 0 || r.height <= 0) return;
    // Scaling a large picture is costly: keep the last scaled copy while the size stays.
    if (scaled_.width() != r.width || scaled_.height() != r.height) {
        scaled_ = QPixmap::fromImage(
            picture_.scaled(r.width, r.height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    QPainter painter(this);
    painter.drawPixmap(r.left, r.top, scaled_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) FireEvent(OnClick, this);
}
