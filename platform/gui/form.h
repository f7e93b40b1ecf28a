#pragma once
// TForm: a top-level window with an optional main menu above its client area. Controls are
// children of Client() at pixel positions; ClientWidth/ClientHeight are that area's size (the
// menu bar is outside it, a status bar inside it, as on the original platform).

#include <QWidget>
#include <vector>

#include "platform/gui/handler_guard.h"
#include "platform/gui/input_events.h"

class QEventLoop;
class QVBoxLayout;
class TMainMenu;

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TForm : public QWidget {
public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    // Shows the window without blocking; a visible window is only brought to the front.
    void Show();
    // Shows the window without taking the focus from the window that has it.
    void ShowWithoutActivating();
    // Shows the window modally and returns its modal result once it is hidden.
    int ShowModal();
    // Hides the window; ends a ShowModal with result.
    void CloseModal(int result);

    QWidget* Client() const { return client_; }
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    void SetCaption(const UnicodeString& caption);
    void SetMainMenu(TMainMenu* menu);

    // Keeps a control along the client area's bottom edge, full width, at its own height.
    void AlignBottom(QWidget* control);

    TNotifyEvent OnResize;
    TNotifyEvent OnDestroy;
    // A key pressed while the window is active and no control of it takes the key: first
    // OnKeyDown with the virtual-key code, then, for a key that types a character, OnKeyPress.
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceAlignedControls();

    QVBoxLayout* layout_ = nullptr;
    QWidget* client_ = nullptr;
    QWidget* menuBar_ = nullptr;
    std::vector<QWidget*> bottomAligned_;
    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
};
