#pragma once
// One mouse gesture on the picture or on the selection: from a button pressed on either to the
// release of the last button held. A load or a zoom ends it early, since the selection it was
// shaping has been reset, or belongs to another picture: from then on until that release its
// moves and its release must leave the selection and the table alone.

// Where the first button of a gesture went down.
enum class GestureStart { Picture, Selection };

class MouseGesture {
public:
    // A button went down on start; held counts the buttons down now, this one included. A press
    // with no other button down begins a new gesture, also when the last one's release never
    // arrived (a message box took it).
    void Press(int held, GestureStart start);
    // A move with held buttons down; true when it may change the selection and the table. A move
    // without a button ends the gesture whose release never arrived.
    bool Move(int held);
    // A button went up with held buttons still down; true when the release may change the table.
    bool Release(int held);
    // A load or a zoom: the gesture in progress, if any, ends here. True when it was live and
    // began on the picture: its release would have dropped a tiny selection, which the caller
    // must drop now in its place (a click ended by a zoom adds no row).
    bool End();

private:
    enum class State { None, Live, Ended };
    State state_ = State::None;
    GestureStart start_ = GestureStart::Picture;
};
