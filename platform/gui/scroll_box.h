#pragma once
// TScrollBox: a framed area whose controls sit at pixel positions; it shows scroll bars when a
// shown control reaches beyond its client area. Width/Height are the outer size (frame
// included). It takes no keyboard focus, so the arrow keys reach its window's key handlers; its
// bars move by the increment of 8 pixels.

#include <QScrollArea>

class TScrollBox : public QScrollArea {
public:
    TScrollBox(QWidget* parent, int left, int top);

    // The parent for the controls inside the box.
    QWidget* Content() const { return content_; }
    // The area inside the frame and the scroll bars that are shown.
    int ClientWidth() const;
    int ClientHeight() const;

    // The scroll bars' positions: how far the controls are scrolled (0 when not). Setting one
    // keeps it within the bar's range.
    int HorzPosition() const;
    int VertPosition() const;
    void SetHorzPosition(int position);
    void SetVertPosition(int position);
    static constexpr int Increment = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize ContentSize() const;
    void UpdateRange();
    QWidget* content_;
};
