/*
 * Builds a top-level window whose vertical layout puts an optional menu bar above a client widget;
 * the form watches the client's resizes to re-place bottom-aligned controls and fire OnResize.
 * ShowModal runs a nested event loop that hideEvent quits, so CloseModal, the close box and
 * program shutdown all end it by hiding. Key presses reach OnKeyDown and OnKeyPress through the
 * handler guard.
 */
#include "platform/gui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "platform/gui/application.h"
#include "platform/gui/menus.h"
#include "platform/gui/qt_text.h"

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    layout_ = new QVBoxLayout(this);
    // No margins or spacing, so the client area starts right under the menu bar and fills the rest
    // of the window.
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    client_ = new QWidget(this);
    // Lets eventFilter see the client's Resize events.
    client_->installEventFilter(this);
    layout_->addWidget(client_);
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
}

TForm::~TForm() = default;

void TForm::Show() {
    show();
    raise();
    activateWindow();
}

void TForm::ShowWithoutActivating() {
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    raise();
    // Cleared again so that a later Show activates the window as usual.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

int TForm::ShowModal() {
    // Reset so that a result from an earlier run is not returned again.
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    // Quitting the program also ends the loop.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    // Ends when the window is hidden: by CloseModal, by its close box, or when the program ends.
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // A window hidden without CloseModal, such as by its close box, keeps mrNone and reports
    // mrCancel.
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TForm::CloseModal(int result) {
    modalResult_ = result;
    hide();
}

int TForm::ClientWidth() const {
    return client_->width();
}
int TForm::ClientHeight() const {
    return client_->height();
}

void TForm::SetClientSize(int width, int height) {
    // resize sets the whole window, so the menu bar's height is added: a 400x300 client with a
    // 20-pixel bar gives a 400x320 window.
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    resize(width, height + menuHeight);
    // A hidden window lays itself out only when shown; the client area takes its size now so
    // that handlers see it at once.
    client_->resize(width, height);
    PlaceAlignedControls();
}

void TForm::SetCaption(const UnicodeString& caption) {
    setWindowTitle(ToQString(caption));
}

void TForm::SetMainMenu(TMainMenu* menu) {
    menuBar_ = menu->Bar();
    layout_->setMenuBar(menuBar_);
}

void TForm::AlignBottom(QWidget* control) {
    bottomAligned_.push_back(control);
    PlaceAlignedControls();
}

void TForm::PlaceAlignedControls() {
    // Controls stack upward in the order they were aligned: with client height 300 and controls 20
    // and 30 high, the first goes to y 280, the second to 250.
    int bottom = client_->height();
    for (QWidget* control : bottomAligned_) {
        bottom -= control->height();
        control->setGeometry(0, bottom, client_->width(), control->height());
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        PlaceAlignedControls();
        FireEvent(OnResize, this);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::hideEvent(QHideEvent* event) {
    if (modalLoop_) modalLoop_->quit();
    QWidget::hideEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program; closing any other window only hides it.
    if (Application && Application->MainForm() == this) Application->Terminate();
    // Accepting lets Qt hide the window, and hideEvent then ends any modal loop.
    event->accept();
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // With no handler bound, the base class handles the key as usual.
    if (!OnKeyDown && !OnKeyPress) {
        QWidget::keyPressEvent(event);
        return;
    }
    // OnKeyDown takes the key by reference, so it is held in a local.
    WORD key = VirtualKeyCode(event->key(), event->modifiers());
    if (OnKeyDown) RunGuarded([&] { OnKeyDown(this, key, ShiftStateOf(event->modifiers())); });
    const QString text = event->text();
    // Only a key that types exactly one UTF-16 unit reaches OnKeyPress; keys that type nothing do
    // not.
    if (OnKeyPress && text.size() == 1) {
        char16_t character = text.at(0).unicode();
        RunGuarded([&] { OnKeyPress(this, character); });
    }
    // Accepted once handled, so the key does not travel on to a parent widget.
    event->accept();
}
