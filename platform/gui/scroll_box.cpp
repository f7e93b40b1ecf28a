#include "platform/gui/scroll_box.h"

#include <QChildEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>

TScrollBox::TScrollBox(QWidget* parent, int left, int top) : QScrollArea(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    move(left, top);
    content_ = new QWidget;
    content_->installEventFilter(this);
    setWidget(content_);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setSingleStep(Increment);
    verticalScrollBar()->setSingleStep(Increment);
}

int TScrollBox::HorzPosition() const {
    return horizontalScrollBar()->value();
}
int TScrollBox::VertPosition() const {
    return verticalScrollBar()->value();
}
void TScrollBox::SetHorzPosition(int position) {
    horizontalScrollBar()->setValue(position);
}
void TScrollBox::SetVertPosition(int position) {
    verticalScrollBar()->setValue(position);
}

namespace {
// A scroll bar is shown when the controls reach beyond the area inside the frame, less the
// other bar when that one is shown.
struct Bars {
    bool horizontal, vertical;
};
Bars ShownBars(int innerWidth, int innerHeight, int contentWidth, int contentHeight, int extent) {
    bool h = contentWidth > innerWidth;
    bool v = contentHeight > innerHeight;
    if (h && !v) v = contentHeight > innerHeight - extent;
    if (v && !h) h = contentWidth > innerWidth - extent;
    return {h, v};
}
} // namespace

QSize TScrollBox::ContentSize() const {
    // The scrolled area reaches to the right and bottom edges of the shown controls inside
    // (children's geometry is current even while the window is hidden, unlike their resize
    // events). The edges are summed in 64 bits and the area kept to what a widget can be.
    std::int64_t right = 0, bottom = 0;
    for (QObject* child : content_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isHidden() || (w->width() == 0 && w->height() == 0)) continue;
        right = std::max(right, std::int64_t{w->x()} + w->width());
        bottom = std::max(bottom, std::int64_t{w->y()} + w->height());
    }
    return {static_cast<int>(std::min<std::int64_t>(right, QWIDGETSIZE_MAX)),
            static_cast<int>(std::min<std::int64_t>(bottom, QWIDGETSIZE_MAX))};
}

int TScrollBox::ClientWidth() const {
    const int inner = width() - 2 * frameWidth();
    const int extent = verticalScrollBar()->sizeHint().width();
    const QSize content = ContentSize();
    const Bars bars =
        ShownBars(inner, height() - 2 * frameWidth(), content.width(), content.height(), extent);
    return bars.vertical ? inner - extent : inner;
}

int TScrollBox::ClientHeight() const {
    const int inner = height() - 2 * frameWidth();
    const int extent = horizontalScrollBar()->sizeHint().height();
    const QSize content = ContentSize();
    const Bars bars = ShownBars(width() - 2 * frameWidth(), inner, content.width(), content.height(), extent);
    return bars.horizontal ? inner - extent : inner;
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::ChildAdded) {
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    } else if (watched != content_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                                       event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        UpdateRange();
    }
    return QScrollArea::eventFilter(watched, event);
}

void TScrollBox::UpdateRange() {
    content_->resize(ContentSize());
}
