#pragma once
// Mouse and key events as the forms' handlers take them: the shift state with its button bits,
// virtual-key codes, and the handler types. Every handler runs through the handler guard.

#include <QMouseEvent>
#include <cstdint>
#include <functional>

#include "platform/gui/handler_guard.h"

class QKeyEvent;

enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
};

// A set of TShiftFlag bits.
class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(unsigned bits) : bits_(bits) {}
    constexpr bool Contains(TShiftFlag flag) const { return (bits_ & flag) != 0; }
    constexpr unsigned Bits() const { return bits_; }
    friend constexpr bool operator==(TShiftState, TShiftState) = default;

private:
    unsigned bits_ = 0;
};

// The keyboard modifiers and the buttons held down, as one shift state.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using WORD = std::uint16_t;

// Virtual-key codes the editor's handlers test.
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SUBTRACT = 0x6D;

// The virtual-key code of a Qt key; the keypad's keys are told apart by Qt::KeypadModifier
// (keypad "*", "+", "-" are VK_MULTIPLY, VK_ADD, VK_SUBTRACT; the main keyboard's are not).
// 0 for a key without a code.
WORD VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

// Binds a form's handlers to the events above.
template <class Form>
TMouseEvent MouseHandler(Form* form, void (Form::*method)(TObject*, TMouseButton, TShiftState, int, int)) {
    return [form, method](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        (form->*method)(s, b, sh, x, y);
    };
}
template <class Form>
TMouseMoveEvent MouseMoveHandler(Form* form, void (Form::*method)(TObject*, TShiftState, int, int)) {
    return [form, method](TObject* s, TShiftState sh, int x, int y) { (form->*method)(s, sh, x, y); };
}
template <class Form> TKeyEvent KeyHandler(Form* form, void (Form::*method)(TObject*, WORD&, TShiftState)) {
    return [form, method](TObject* s, WORD& key, TShiftState sh) { (form->*method)(s, key, sh); };
}
template <class Form> TKeyPressEvent KeyPressHandler(Form* form, void (Form::*method)(TObject*, char16_t&)) {
    return [form, method](TObject* s, char16_t& key) { (form->*method)(s, key); };
}

// The mouse events of one control: press, move and release in the control's own pixels (a
// press holds the pointer, so its moves and release arrive here also outside the control, with
// X and Y possibly negative). Only the left, right and middle buttons press and release.
// Controls call these from their Qt event handlers.
struct TMouseEvents {
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    void Press(TObject* sender, const QMouseEvent& event) const;
    void Move(TObject* sender, const QMouseEvent& event) const;
    void Release(TObject* sender, const QMouseEvent& event) const;
};
