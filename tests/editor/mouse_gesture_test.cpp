#include "editor/mouse_gesture.h"

#include <gtest/gtest.h>

namespace {

TEST(MouseGesture, AnEndedGestureEditsNothingUntilItsLastButtonIsUp) {
    MouseGesture g;
    g.Press(1, GestureStart::Picture);
    EXPECT_TRUE(g.Move(1));
    g.End();
    EXPECT_FALSE(g.Move(1));
    g.Press(2, GestureStart::Selection); // a second button joins the ended gesture
    EXPECT_FALSE(g.Move(2));
    EXPECT_FALSE(g.Release(1));
    EXPECT_FALSE(g.Move(1));
    EXPECT_FALSE(g.Release(0));
    g.Press(1, GestureStart::Picture);
    EXPECT_TRUE(g.Move(1)) << "the next press begins a gesture like any other";
    EXPECT_TRUE(g.Release(0));
}

TEST(MouseGesture, ALoadOrZoomWithNoButtonDownEndsNothing) {
    MouseGesture g;
    g.End();
    EXPECT_TRUE(g.Move(0));
    g.Press(1, GestureStart::Picture);
    EXPECT_TRUE(g.Move(1));
    EXPECT_TRUE(g.Release(0));
    g.End();
    EXPECT_TRUE(g.Move(1)) << "a move with a button held but no press of ours";
}

TEST(MouseGesture, AReleaseThatNeverArrivedDoesNotOutliveItsGesture) {
    // A message box may take the release: a move without a button, or a press with no other
    // button down, shows that the ended gesture is over.
    MouseGesture byMove;
    byMove.Press(1, GestureStart::Picture);
    byMove.End();
    EXPECT_TRUE(byMove.Move(0));
    EXPECT_TRUE(byMove.Move(1));

    MouseGesture byPress;
    byPress.Press(1, GestureStart::Picture);
    byPress.End();
    byPress.Press(1, GestureStart::Picture);
    EXPECT_TRUE(byPress.Move(1));
}

TEST(MouseGesture, OnlyALiveGestureBegunOnThePictureLeavesItsReleaseToTheEnd) {
    // The release on the picture drops a tiny selection; the end does it in its place, once.
    struct Case {
        const char* what;
        GestureStart start;
        bool ended;
    };
    const Case cases[] = {{"begun on the picture", GestureStart::Picture, true},
                          {"begun on the selection", GestureStart::Selection, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseGesture g;
        g.Press(1, c.start);
        g.Press(2, GestureStart::Picture); // a second button does not move where it began
        EXPECT_EQ(g.End(), c.ended);
        EXPECT_FALSE(g.End()) << "already ended";
    }
    MouseGesture none;
    EXPECT_FALSE(none.End());
}

} // namespace
