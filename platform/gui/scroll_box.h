#pragma once
// TScrollBox: a framed area whose controls sit at pixel positions; it shows scroll bars when a
// control reaches beyond its client area. Width/Height are the outer size (frame included).

#include <QScrollArea>

class TScrollBox : public QScrollArea {
public:
    TScrollBox(QWidget* parent, int left, int top);

    // The parent for the controls inside the box.
    QWidget* Content() const { return content_; }
    // The area inside the frame and the scroll bars that are shown.
    int ClientWidth() const;
    int ClientHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize ContentSize() const;
    void UpdateRange();
    QWidget* content_;
};
