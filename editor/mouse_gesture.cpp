#include "editor/mouse_gesture.h"

void MouseGesture::Press(int held, GestureStart start) {
    // A second button pressed during a gesture belongs to it, ended or not.
    if (held <= 1 || state_ == State::None) {
        state_ = State::Live;
        start_ = start;
    }
}

bool MouseGesture::Move(int held) {
    if (held == 0) state_ = State::None;
    return state_ != State::Ended;
}

bool MouseGesture::Release(int held) {
    const bool edits = state_ != State::Ended;
    if (held == 0) state_ = State::None;
    return edits;
}

bool MouseGesture::End() {
    if (state_ != State::Live) return false;
    state_ = State::Ended;
    return start_ == GestureStart::Picture;
}
