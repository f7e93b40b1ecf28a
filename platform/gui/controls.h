#pragma once
// The simple controls of the windows: labels, edit boxes, a bevel, panels, buttons and the
// invisible memo used as a line list. Each is the Qt widget with the few members the forms use.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/core/unicode_string.h"
#include "platform/gui/handler_guard.h"
#include "platform/gui/panel_bevel.h"

// Places a control at left, top with width x height inside parent.
void PlaceControl(QWidget* control, int left, int top, int width, int height);

class TLabel : public QLabel {
public:
    TLabel(QWidget* parent, int left, int top, const UnicodeString& caption, bool bold = false);
    // A left-button click on the label (press and release on it).
    TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

class TEdit : public QLineEdit {
public:
    TEdit(QWidget* parent, int left, int top, int width, int height);
    UnicodeString Text() const;
    void SetText(const UnicodeString& text);
    // The box loses the focus to another control (the whole window losing it does not count).
    TNotifyEvent OnExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// A horizontal rule.
class TBevel : public QFrame {
public:
    TBevel(QWidget* parent, int left, int top, int width, int height);
};

// A panel that holds other controls, framed by an outer and an inner bevel of one pixel each
// (see PanelBevelStrips); raised outside and nothing inside unless set otherwise.
class TPanel : public QWidget {
public:
    TPanel(QWidget* parent, int left, int top, int width, int height);

    // Read at every paint: set them before the panel is shown, or call update().
    TPanelBevel BevelOuter = bvRaised;
    TPanelBevel BevelInner = bvNone;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button; OnClick runs through the handler guard.
class TBitBtn : public QPushButton {
public:
    TBitBtn(QWidget* parent, int left, int top, int width, int height, const UnicodeString& caption);
    TNotifyEvent OnClick;
    // What a click does, for code and tests that press the button.
    void Click();
};

// A memo used only as a list of lines (never shown). Setting its text splits it at CR LF, LF
// or CR; a line end after the last line starts no further line. Setting its lines takes each
// entry as one line, whatever characters it holds (a file name may hold a line break).
class TMemo : public QWidget {
public:
    explicit TMemo(QWidget* parent);
    void SetText(const UnicodeString& text);
    void SetLines(std::vector<UnicodeString> lines) { lines_ = std::move(lines); }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    const UnicodeString& Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
    const std::vector<UnicodeString>& Lines() const { return lines_; }

private:
    std::vector<UnicodeString> lines_;
};

// The line list a memo makes of a text.
std::vector<UnicodeString> SplitLines(const UnicodeString& text);
