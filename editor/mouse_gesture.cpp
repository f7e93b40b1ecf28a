#include "editor/mouse_gesture.h"

void MouseGesture::Press(int held) {
    // A second button pressed during a gesture belongs to it, ended or not.
    if (held <= 1 || state_ == State::None) state_ = State::Live;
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

void MouseGesture::End() {
    if (state_ == State::Live) state_ = State::Ended;
}
