/*
 * Translates Qt key and mouse events into the forms' terms: a shift-state bit set, virtual-key
 * codes, and mouse handlers given the button, shift state and whole-pixel position. Each
 * TMouseEvents method returns at once when its handler is unbound and otherwise calls it through
 * RunGuarded, so a throwing handler shows its message and the Qt event handler still returns
 * normally.
 */
#include "platform/gui/input_events.h"

#include <QKeyEvent>
#include <cmath>

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    unsigned bits = 0;
    // One bit for each modifier or held button: Shift with the left button held gives ssShift |
    // ssLeft, 9.
    if (modifiers & Qt::ShiftModifier) bits |= ssShift;
    if (modifiers & Qt::AltModifier) bits |= ssAlt;
    if (modifiers & Qt::ControlModifier) bits |= ssCtrl;
    if (buttons & Qt::LeftButton) bits |= ssLeft;
    if (buttons & Qt::RightButton) bits |= ssRight;
    if (buttons & Qt::MiddleButton) bits |= ssMiddle;
    return bits;
}

WORD VirtualKeyCode(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Key_5 gives 0x35 from the main keyboard and 0x65 from the keypad.
        return static_cast<WORD>(keypad ? 0x60 + (key - Qt::Key_0) : 0x30 + (key - Qt::Key_0));
    }
    // Qt gives one key for both cases of a letter, so Key_C gives 0x43 whether or not Shift is
    // held.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>(0x41 + (key - Qt::Key_A));
    // F1 to F24 run on from 0x70, so F5 gives 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<WORD>(0x70 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Asterisk:
        return keypad ? VK_MULTIPLY : 0x38; // main keyboard: Shift+8
    case Qt::Key_Plus:
        return keypad ? VK_ADD : 0xBB; // VK_OEM_PLUS
    case Qt::Key_Minus:
        return keypad ? VK_SUBTRACT : 0xBD; // VK_OEM_MINUS
    case Qt::Key_Slash:
        return keypad ? 0x6F : 0xBF;
    case Qt::Key_Period:
        return keypad ? 0x6E : 0xBE;
    case Qt::Key_Comma:
        // The comma gets the same code from either keyboard.
        return 0xBC;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        // Any key not listed gives 0.
        return 0;
    }
}

namespace {

TMouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return mbRight;
    if (button == Qt::MiddleButton) return mbMiddle;
    // Press and Release call this only for left, right or middle, so only the left button reaches
    // this return.
    return mbLeft;
}

// The left, right and middle buttons are the handlers' buttons; the others (a mouse's back and
// forward buttons) press and release nothing, as on the original platform.
bool IsHandlersButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

// Whole pixels of the control, rounded down (so just left of or above it is -1).
int Pixel(double v) {
    // floor, not truncation toward zero: -0.5 gives -1, not 0.
    return static_cast<int>(std::floor(v));
}

} // namespace

void TMouseEvents::Press(TObject* sender, const QMouseEvent& e) const {
    // A press with no handler, or by another button, is dropped before RunGuarded.
    if (!OnMouseDown || !IsHandlersButton(e.button())) return;
    RunGuarded([&] {
        OnMouseDown(sender, ButtonOf(e.button()), ShiftStateOf(e.modifiers(), e.buttons()),
                    Pixel(e.position().x()), Pixel(e.position().y()));
    });
}

void TMouseEvents::Move(TObject* sender, const QMouseEvent& e) const {
    // Moves pass no button filter: a move with any buttons held, or none, reaches the handler.
    if (!OnMouseMove) return;
    RunGuarded([&] {
        OnMouseMove(sender, ShiftStateOf(e.modifiers(), e.buttons()), Pixel(e.position().x()),
                    Pixel(e.position().y()));
    });
}

void TMouseEvents::Release(TObject* sender, const QMouseEvent& e) const {
    if (!OnMouseUp || !IsHandlersButton(e.button())) return;
    RunGuarded([&] {
        // On a release, e.buttons() no longer holds the released button, so its bit is absent from
        // the shift state.
        OnMouseUp(sender, ButtonOf(e.button()), ShiftStateOf(e.modifiers(), e.buttons()),
                  Pixel(e.position().x()), Pixel(e.position().y()));
    });
}
