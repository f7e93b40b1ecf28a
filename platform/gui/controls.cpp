/*
 * Implements simple Qt-based controls. Each constructor places its widget at the given position
 * and size; a label instead sizes itself to its caption. The controls report clicks and focus loss
 * to their OnClick and OnExit handlers through FireEvent. TPanel paints its bevel strips in
 * palette colours, and TMemo is a hidden widget that only keeps its text as lines split by
 * SplitLines.
 */
#include "platform/gui/controls.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/qt_text.h"

void PlaceControl(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
}

TLabel::TLabel(QWidget* parent, int left, int top, const UnicodeString& caption, bool bold)
    : QLabel(ToQString(caption), parent) {
    if (bold) {
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }
    // An auto-sized label: as wide and high as its caption.
    adjustSize();
    move(left, top);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click counts only when the left button went down and came up inside the label; releasing
    // after dragging out fires nothing.
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) FireEvent(OnClick, this);
}

TEdit::TEdit(QWidget* parent, int left, int top, int width, int height) : QLineEdit(parent) {
    PlaceControl(this, left, top, width, height);
}

UnicodeString TEdit::Text() const {
    return FromQString(text());
}
void TEdit::SetText(const UnicodeString& text) {
    setText(ToQString(text));
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Focus lost to a window switch or an opening popup does not leave the field, so OnExit fires
    // only for moves such as Tab or a click elsewhere.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        FireEvent(OnExit, this);
    }
}

TBevel::TBevel(QWidget* parent, int left, int top, int width, int height) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
    PlaceControl(this, left, top, width, height);
}

TPanel::TPanel(QWidget* parent, int left, int top, int width, int height) : QWidget(parent) {
    PlaceControl(this, left, top, width, height);
}

void TPanel::paintEvent(QPaintEvent*) {
    // Light and Dark are the pair Qt's own shaded frames use, the light face and the grey shadow
    // of a 3-D edge; Shadow is the near-black outermost line of a button, too hard for the thin
    // etched line of a panel. With the same pair a plain raised panel looks as it always has.
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    QPainter painter(this);
    // PanelBevelStrips works out the strips from the size and both bevels; this loop only picks
    // each strip's colour.
    for (const BevelStrip& strip : PanelBevelStrips(width(), height(), BevelOuter, BevelInner)) {
        painter.fillRect(strip.x, strip.y, strip.width, strip.height,
                         strip.tone == BevelTone::Light ? light : shadow);
    }
}

TBitBtn::TBitBtn(QWidget* parent, int left, int top, int width, int height, const UnicodeString& caption)
    : QPushButton(ToQString(caption), parent) {
    PlaceControl(this, left, top, width, height);
    // Mouse, keyboard and Click() all emit clicked, so OnClick fires for each of them.
    connect(this, &QPushButton::clicked, this, [this] { FireEvent(OnClick, this); });
}

void TBitBtn::Click() {
    click();
}

TMemo::TMemo(QWidget* parent) : QWidget(parent) {
    hide();
}

void TMemo::SetText(const UnicodeString& text) {
    lines_ = SplitLines(text);
}

std::vector<UnicodeString> SplitLines(const UnicodeString& text) {
    std::vector<UnicodeString> lines;
    const std::u16string_view units = text.units();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < units.size()) {
        const char16_t c = units[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(UnicodeString(units.substr(start, i - start)));
            // CR LF counts as one break, and a lone CR or LF each ends a line: "a\r\n\nb" gives
            // "a", "" and "b".
            i += (c == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // A trailing break adds no empty last line, so "a\n" gives just "a", and empty text gives no
    // lines.
    if (start < units.size()) lines.push_back(UnicodeString(units.substr(start)));
    return lines;
}
