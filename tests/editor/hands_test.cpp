// The editor's mouse and keys, driven as the system drives them: mouse and key events sent to
// the window (so that Qt picks the control under the pointer, holds the pointer for the control
// pressed, and gives the keys to the window that has the focus), never direct handler calls.
#include <QApplication>
#include <QTabBar>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "common/folder_listings.h"
#include "editor/view_geometry.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/line_break_names.h"
#include "tests/support/photo_like.h"
#include "tests/support/picture_files.h"
#include "tests/zkr/file_fields.h"
#include "zkr/zkr_file.h"

namespace {

std::vector<std::string> Row(int x, int y, int width, int height, int density) {
    return {std::to_string(x), std::to_string(y), std::to_string(width), std::to_string(height),
            std::to_string(density)};
}
const std::vector<std::string> kEmptyRow = {"", "", "", "", ""};

std::string ItemsPanel() {
    return Form2->StatusBar1->PanelText(0).ToUtf8();
}

class EditorHands : public EditorWindows {
protected:
    void SetUp() override {
        EditorWindows::SetUp();
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    // Opens a flat picture of width x height at the zoom item, scrolled to hp, vp.
    void OpenFlat(int width, int height, TMenuItem* zoom, int hp = 0, int vp = 0) {
        const std::string name = "flat" + std::to_string(width) + "x" + std::to_string(height) + ".bmp";
        WriteBmp(files.at(name), FlatPicture(width, height, 0x808080));
        Load(files.at(name));
        ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
        zoom->Click();
        Form1->ScrollBox1->SetHorzPosition(hp);
        Form1->ScrollBox1->SetVertPosition(vp);
        QCoreApplication::processEvents();
        ASSERT_EQ(Form1->ScrollBox1->HorzPosition(), hp);
        ASSERT_EQ(Form1->ScrollBox1->VertPosition(), vp);
        // The load showed the dialog; the main window keeps the focus.
        ASSERT_EQ(QGuiApplication::focusWindow(), Form1->windowHandle());
    }

    // Window pixels of a point of the picture view, and of the overlay's own.
    static QPoint OnPicture(int viewX, int viewY) {
        return Form1->Image1->mapTo(Form1, QPoint(viewX, viewY));
    }
    static QPoint OnOverlay(int x, int y) { return Form1->Shape1->mapTo(Form1, QPoint(x, y)); }

    static void Press(Qt::MouseButton button, QPoint at) {
        QTest::mousePress(Form1->windowHandle(), button, Qt::NoModifier, at);
    }
    static void MoveTo(QPoint at) { QTest::mouseMove(Form1->windowHandle(), at); }
    static void Release(Qt::MouseButton button, QPoint at) {
        QTest::mouseRelease(Form1->windowHandle(), button, Qt::NoModifier, at);
    }
    static void Click(Qt::MouseButton button, QPoint at) {
        Press(button, at);
        Release(button, at);
    }
    // A gesture on the picture with the left button.
    static void Band(QPoint from, QPoint to) {
        Press(Qt::LeftButton, OnPicture(from.x(), from.y()));
        MoveTo(OnPicture(to.x(), to.y()));
        Release(Qt::LeftButton, OnPicture(to.x(), to.y()));
    }

    // Lets the message loop run until window has the focus (activation is asynchronous).
    static ::testing::AssertionResult FocusComesTo(QWidget* window) {
        if (QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); },
                            2000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the focus stays with another window";
    }

    // A key as the system sends it: to the window that has the focus, which must be the main one.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(FocusComesTo(Form1));
        QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
    }

    // Places the overlay on a row as choosing one of its cells in the table does.
    static void SelectRow(int row) {
        TStringGridModel& table = Form2->Table();
        table.MoveTo(table.Col() == 0 ? 1 : 0, row);
        ASSERT_TRUE(Form1->Shape1->Visible());
    }

    // Chooses a row as the user does: a click on one of its cells in the dialog's table, in
    // another column than the current one, so that the row is chosen also when it is current.
    static void ChooseInTable(int row) {
        TStringGrid* grid = Form2->StringGrid1;
        const int col = Form2->Table().Col() == 0 ? 1 : 0;
        const QPoint cell = grid->viewport()->mapTo(Form2, grid->CellRect(col, row).center());
        QTest::mouseClick(Form2->windowHandle(), Qt::LeftButton, Qt::NoModifier, cell);
    }
};

TEST_F(EditorHands, APressMoveAndReleaseWritesTheOverlayAsPicturePixels) {
    struct Case {
        QSize picture;
        TMenuItem* TForm1::*zoom;
        QPoint scroll, press, move; // press and move in view pixels
        Overlay overlay;            // client pixels
        Overlay row;                // picture pixels, written with the slider's density 100
    };
    const auto N100 = &TForm1::N1001, N50 = &TForm1::N501, N200 = &TForm1::N2001;
    const Case cases[] = {
        {{400, 300}, N100, {0, 0}, {100, 40}, {150, 60}, {100, 40, 50, 20}, {100, 40, 50, 20}},
        // Back past the start, left and up.
        {{400, 300}, N100, {0, 0}, {100, 40}, {60, 10}, {61, 11, 40, 30}, {61, 11, 40, 30}},
        {{1000, 800}, N100, {24, 16}, {300, 200}, {350, 260}, {276, 184, 50, 60}, {300, 200, 50, 60}},
        {{1000, 800}, N50, {0, 0}, {140, 20}, {240, 70}, {140, 20, 100, 50}, {280, 40, 200, 100}},
        {{2000, 1600}, N50, {40, 0}, {140, 20}, {240, 70}, {100, 20, 100, 50}, {280, 40, 200, 100}},
        {{300, 200}, N200, {0, 0}, {101, 51}, {161, 91}, {101, 51, 60, 40}, {50, 25, 30, 20}},
        {{500, 400}, N200, {16, 8}, {101, 51}, {161, 91}, {85, 43, 60, 40}, {50, 25, 30, 20}},
        // Held beyond the picture's left and top edges, outside the window.
        {{400, 300}, N100, {0, 0}, {20, 10}, {-30, -20}, {-29, -19, 50, 30}, {-29, -19, 50, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((Form1->*c.zoom)->Caption().ToUtf8() + " of " + std::to_string(c.picture.width()) +
                     ", scrolled " + std::to_string(c.scroll.x()) + "," + std::to_string(c.scroll.y()) +
                     ", moved to " + std::to_string(c.move.x()) + "," + std::to_string(c.move.y()));
        OpenFlat(c.picture.width(), c.picture.height(), Form1->*c.zoom, c.scroll.x(), c.scroll.y());
        const RowTexts row = {Row(c.row.left, c.row.top, c.row.width, c.row.height, 100)};
        Press(Qt::LeftButton, OnPicture(c.press.x(), c.press.y()));
        EXPECT_EQ(ItemsPanel(), "Items: 1");
        MoveTo(OnPicture(c.move.x(), c.move.y()));
        EXPECT_EQ(Form1->Selection(), c.overlay);
        EXPECT_EQ(Rows(), row);
        // Moves change the overlay and the table, not the drawing: the view still shows the
        // source as loaded, until the release draws the rectangles over it.
        EXPECT_EQ(ViewBytes(), BufBytes());
        Release(Qt::LeftButton, OnPicture(c.move.x(), c.move.y()));
        EXPECT_NE(ViewBytes(), BufBytes());
        EXPECT_TRUE(Form1->Shape1->Visible());
        EXPECT_EQ(Rows(), row);
        EXPECT_EQ(Form2->Table().Row(), 1);
        EXPECT_EQ(Form2->Table().Col(), 4);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(EditorHands, ASecondRectangleGoesIntoANewRowWithTheSlidersDensity) {
    OpenFlat(400, 300, Form1->N1001);
    Band({10, 10}, {30, 30});
    Form2->TrackBar1->SetPosition(40);
    Band({100, 100}, {150, 120});
    EXPECT_EQ(Rows(), (RowTexts{Row(10, 10, 20, 20, 40), Row(100, 100, 50, 20, 40)}));
    EXPECT_EQ(Form2->Table().Row(), 2);
    EXPECT_EQ(ItemsPanel(), "Items: 2");
}

TEST_F(EditorHands, ClicksAndTinyBandsAddNothing) {
    OpenFlat(400, 300, Form1->N1001);
    // Empty table: row 1 is filled by the press and emptied by the release.
    Click(Qt::LeftButton, OnPicture(50, 50));
    EXPECT_EQ(Rows(), RowTexts{kEmptyRow});
    EXPECT_EQ(ItemsPanel(), "Items: 0");
    EXPECT_FALSE(Form1->Shape1->Visible());

    // Three rectangles: row 4 comes and goes; row 3 is current again with its overlay and density.
    AddRows({{10, 10, 20, 20, 10}, {40, 10, 20, 20, 20}, {70, 10, 20, 20, 30}});
    Press(Qt::LeftButton, OnPicture(200, 200));
    EXPECT_EQ(ItemsPanel(), "Items: 4");
    Release(Qt::LeftButton, OnPicture(200, 200));
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Form2->Table().Row(), 3);
    EXPECT_TRUE(Form1->Shape1->Visible());
    EXPECT_EQ(Form1->Selection(), (Overlay{70, 10, 20, 20}));
    EXPECT_EQ(Form2->TrackBar1->Position(), 30);
    EXPECT_EQ(ItemsPanel(), "Items: 3");

    // At most 6 view pixels are dropped, 2 x 4 stays.
    Band({200, 200}, {202, 203});
    EXPECT_EQ(Rows().size(), 3u);
    Band({200, 200}, {202, 204});
    EXPECT_EQ(Rows().back(), Row(200, 200, 2, 4, 30));
    EXPECT_EQ(ItemsPanel(), "Items: 4");
}

TEST_F(EditorHands, ATinySelectionOfAnEarlierRowDropsThatRowNotTheLast) {
    OpenFlat(400, 300, Form1->N1001);
    AddRows({{10, 10, 20, 20, 10}, {40, 40, 20, 20, 20}, {70, 70, 20, 20, 30}});
    SelectRow(1);
    // A right press beside the anchor leaves a 2 x 2 selection; its release drops it.
    Click(Qt::RightButton, OnPicture(9, 9));
    EXPECT_EQ(Rows(), (RowTexts{Row(40, 40, 20, 20, 20), Row(70, 70, 20, 20, 30)}));
    EXPECT_FALSE(Form1->Shape1->Visible());
    EXPECT_EQ(ItemsPanel(), "Items: 2");
}

TEST_F(EditorHands, TheRightButtonStretchesFromThePictureAndShrinksOnTheOverlay) {
    OpenFlat(400, 300, Form1->N1001);
    // Right and middle presses with no selection shown change nothing.
    AddRows({{100, 100, 50, 40, 60}});
    Click(Qt::RightButton, OnPicture(160, 150));
    Click(Qt::MiddleButton, OnPicture(160, 150));
    EXPECT_EQ(Rows(), RowTexts{Row(100, 100, 50, 40, 60)});

    SelectRow(1);
    // From the anchor (100, 100) to the pressed pixel, both included; the release draws.
    const std::vector<std::uint8_t> drawn = ViewBytes();
    Press(Qt::RightButton, OnPicture(160, 150));
    EXPECT_EQ(Form1->Selection(), (Overlay{100, 100, 61, 51}));
    EXPECT_EQ(Rows(), RowTexts{Row(100, 100, 61, 51, 60)});
    EXPECT_EQ(ViewBytes(), drawn);
    Release(Qt::RightButton, OnPicture(160, 150));
    EXPECT_NE(ViewBytes(), drawn);
    // Above and left of the anchor: the pressed point becomes the top-left corner.
    Click(Qt::RightButton, OnPicture(90, 95));
    EXPECT_EQ(Rows(), RowTexts{Row(90, 95, 11, 6, 60)});
    // On the anchor's own column: width 2.
    Click(Qt::RightButton, OnPicture(90, 120));
    EXPECT_EQ(Rows(), RowTexts{Row(90, 95, 2, 26, 60)});

    // On the overlay, in its own pixels: it ends at the pressed pixel, drawn at once.
    Form1->Rectangles1->Click();
    Click(Qt::RightButton, OnPicture(130, 130));
    ASSERT_EQ(Rows(), RowTexts{Row(90, 95, 41, 36, 60)});
    const auto greyAt = [](int x, int y) { return Form1->Image1->Bitmap().ScanLine(y)[3 * x]; };
    ASSERT_EQ(greyAt(125, 125), 102); // density 60
    Press(Qt::RightButton, OnOverlay(9, 4));
    EXPECT_EQ(Form1->Selection(), (Overlay{90, 95, 10, 5}));
    EXPECT_EQ(Rows(), RowTexts{Row(90, 95, 10, 5, 60)});
    EXPECT_EQ(greyAt(125, 125), 25) << "drawn before the release";
    Release(Qt::RightButton, OnOverlay(9, 4));
}

TEST_F(EditorHands, TheRightButtonWinsOverTheLeftWhenBothAreDown) {
    OpenFlat(400, 300, Form1->N1001);
    AddRows({{100, 100, 50, 40, 60}});
    SelectRow(1);
    Press(Qt::RightButton, OnPicture(160, 150));
    Press(Qt::LeftButton, OnPicture(170, 160)); // right and left down: a stretch, no new row
    EXPECT_EQ(Rows(), RowTexts{Row(100, 100, 71, 61, 60)});
    Release(Qt::LeftButton, OnPicture(170, 160));
    Release(Qt::RightButton, OnPicture(170, 160));
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(EditorHands, DraggingTheOverlayStopsAtThePicturesEdges) {
    struct Step {
        const char* what;
        QPoint by; // from the grab point, window pixels
        Overlay overlay;
        std::vector<std::string> row;
    };
    struct Case {
        const char* what;
        int width, height, hp;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"scrolled by 40",
         1000,
         800,
         40,
         {{"a free move", {30, 20}, {90, 120, 50, 40}, Row(130, 120, 50, 40, 70)},
          {"against the left edge, scrolled out of sight",
           {-500, 0},
           {-40, 100, 50, 40},
           Row(0, 100, 50, 40, 70)},
          {"and the top edge, outside the window", {-500, -900}, {-40, 0, 50, 40}, Row(0, 0, 50, 40, 70)}}},
        {"not scrolled",
         400,
         300,
         0,
         {{"against the right edge", {300, 0}, {350, 100, 50, 40}, Row(350, 100, 50, 40, 70)},
          {"and the bottom edge", {300, 250}, {350, 260, 50, 40}, Row(350, 260, 50, 40, 70)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFlat(c.width, c.height, Form1->N1001, c.hp, 0);
        AddRows({{100, 100, 50, 40, 70}});
        SelectRow(1);
        const QPoint grab = OnOverlay(5, 5);
        Press(Qt::LeftButton, grab);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.what);
            MoveTo(grab + s.by);
            EXPECT_EQ(Form1->Selection(), s.overlay);
            EXPECT_EQ(Rows(), RowTexts{s.row});
        }
        EXPECT_EQ(ViewBytes(), BufBytes()) << "a drag draws at its release only";
        Release(Qt::LeftButton, grab + c.steps.back().by);
        EXPECT_NE(ViewBytes(), BufBytes());
    }
}

TEST_F(EditorHands, TheCursorPanelReadsTheSameOverTheOverlayAndThePicture) {
    OpenFlat(2000, 1600, Form1->N501, 40, 0);
    MoveTo(OnPicture(140, 20));
    EXPECT_EQ(Panel(2), "Cursor: 280,40");
    AddRows({{261, 21, 100, 100, 50}});
    SelectRow(1);
    ASSERT_EQ(Form1->Selection(), (Overlay{90, 10, 50, 50}));
    MoveTo(OnPicture(141, 21)); // over the overlay now
    EXPECT_EQ(Panel(2), "Cursor: 282,42");
    // At 50% a move over the overlay rewrites its row as the view shows it.
    EXPECT_EQ(Rows(), RowTexts{Row(260, 20, 100, 100, 50)});
}

TEST_F(EditorHands, TheMiddleButtonOnTheOverlayDeletesItsRectangle) {
    OpenFlat(400, 300, Form1->N1001);
    AddRows({{10, 10, 20, 20, 10}, {40, 40, 20, 20, 20}, {70, 70, 20, 20, 30}});
    Form1->N7Click(Form1);
    SelectRow(2);
    Press(Qt::MiddleButton, OnOverlay(3, 3));
    EXPECT_EQ(Rows(), (RowTexts{Row(10, 10, 20, 20, 10), Row(70, 70, 20, 20, 30)}));
    EXPECT_FALSE(Form1->Shape1->Visible());
    EXPECT_EQ(ItemsPanel(), "Items: 2");
    // The pointer is still held for the overlay, which is gone: moving writes nothing into the
    // row that is current now.
    MoveTo(OnPicture(200, 200));
    EXPECT_EQ(Rows(), (RowTexts{Row(10, 10, 20, 20, 10), Row(70, 70, 20, 20, 30)}));
    const std::vector<std::uint8_t> drawnBefore = ViewBytes();
    Release(Qt::MiddleButton, OnPicture(200, 200));
    EXPECT_NE(ViewBytes(), drawnBefore) << "the release draws the table without the rectangle";

    // The last rectangle: the one before it becomes current, with its overlay shown.
    SelectRow(2);
    const std::vector<std::uint8_t> drawnWithIt = ViewBytes();
    Press(Qt::MiddleButton, OnOverlay(3, 3));
    EXPECT_EQ(Rows(), (RowTexts{Row(10, 10, 20, 20, 10)}));
    EXPECT_EQ(Form1->Selection(), (Overlay{10, 10, 20, 20}));
    EXPECT_TRUE(Form1->Shape1->Visible());
    Release(Qt::MiddleButton, OnPicture(73, 73));
    EXPECT_NE(ViewBytes(), drawnWithIt);
}

TEST_F(EditorHands, AZoomKeyDuringADragLeavesTheRowAsItWas) {
    OpenFlat(400, 300, Form1->N1001);
    AddRows({{100, 100, 50, 40, 70}});
    SelectRow(1);
    Press(Qt::LeftButton, OnOverlay(5, 5));
    MoveTo(OnOverlay(15, 5));
    ASSERT_EQ(Rows(), RowTexts{Row(110, 100, 50, 40, 70)});
    Key(Qt::Key_Asterisk, Qt::KeypadModifier); // the zoom hides the overlay
    EXPECT_FALSE(Form1->Shape1->Visible());
    MoveTo(OnPicture(300, 250));
    Release(Qt::LeftButton, OnPicture(300, 250));
    EXPECT_EQ(Rows(), RowTexts{Row(110, 100, 50, 40, 70)});
}

// A key that loads or zooms during a mouse gesture ends the gesture: its moves up to the release
// write nothing and the release only draws, whichever button and wherever it was pressed. A zoom
// during a click drops its tiny selection and row, as the click's release would have. The folder
// holds the picture and a ZKR file, so that Space and Backspace both open the file, whose rows
// must stay as stored.
TEST_F(EditorHands, ALoadOrAZoomDuringAMouseGestureEndsIt) {
    files.folder("p");
    WriteBmp(files.at("p/a.bmp"), FlatPicture(400, 300, 0x808080));
    const std::vector<std::uint8_t> zkrPixels(300 * 200 * 3, 0x60);
    WriteZkrFile(files.uat("p/b.zkr"), 300, 200, 50, {{10, 10, 20, 20, 40}, {50, 50, 30, 30, 60}},
                 zkrPixels.data(), 90);
    const RowTexts stored = {Row(10, 10, 20, 20, 40), Row(50, 50, 30, 30, 60)};

    struct Gesture {
        const char* what;
        Qt::MouseButton button;
        bool onOverlay;     // pressed on the selection of the row 100, 100, 50 x 40; else on the picture
        QPoint press, move; // in the overlay's own pixels or in view pixels; no move when equal
        std::vector<std::string> row; // the current row when the key comes
    };
    const Gesture gestures[] = {
        {"a click", Qt::LeftButton, false, {300, 200}, {300, 200}, Row(300, 200, 1, 1, 100)},
        {"a rubber band", Qt::LeftButton, false, {100, 100}, {150, 150}, Row(100, 100, 50, 50, 100)},
        {"a drag", Qt::LeftButton, true, {5, 5}, {15, 10}, Row(110, 105, 50, 40, 70)},
        {"a stretch", Qt::RightButton, false, {160, 150}, {170, 170}, Row(100, 100, 61, 51, 70)},
        {"a shrink", Qt::RightButton, true, {29, 19}, {10, 10}, Row(100, 100, 30, 20, 70)},
    };
    struct KeyCase {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool loads;
    };
    const KeyCase keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, true},
        {"Numpad +", Qt::Key_Plus, Qt::KeypadModifier, false},
        {"Numpad -", Qt::Key_Minus, Qt::KeypadModifier, false},
        {"Numpad *", Qt::Key_Asterisk, Qt::KeypadModifier, false},
    };
    for (const Gesture& g : gestures) {
        for (const KeyCase& k : keys) {
            SCOPED_TRACE(std::string(k.what) + " during " + g.what);
            Load(files.at("p/a.bmp"));
            if (!Form1->N1001->Checked()) Form1->N1001->Click();
            ASSERT_EQ(Form1->Image1->width(), 400);
            Form2->TrackBar1->SetPosition(100); // the file's rows moved it
            if (g.onOverlay || g.button == Qt::RightButton) {
                AddRows({{100, 100, 50, 40, 70}});
                SelectRow(1);
            }
            const auto at = [&g](QPoint p) {
                return g.onOverlay ? OnOverlay(p.x(), p.y()) : OnPicture(p.x(), p.y());
            };
            const QPoint press = at(g.press), move = at(g.move);
            Press(g.button, press);
            if (move != press) MoveTo(move);
            ASSERT_EQ(Rows(), RowTexts{g.row});

            Key(k.key, k.modifiers);
            const bool click = g.press == g.move;
            const RowTexts kept = k.loads ? stored : click ? RowTexts{kEmptyRow} : RowTexts{g.row};
            ASSERT_EQ(Rows(), kept);
            ASSERT_FALSE(Form1->Shape1->Visible());
            const QPoint away = OnPicture(200, 180);
            MoveTo(away);
            EXPECT_EQ(Rows(), kept);
            Release(g.button, away);
            EXPECT_EQ(Rows(), kept);
            EXPECT_FALSE(Form1->Shape1->Visible());
            EXPECT_NE(ViewBytes(), BufBytes()) << "the release draws";
            EXPECT_TRUE(messages.empty());

            // The next press begins a gesture like any other.
            Band({10, 10}, {60, 60});
            EXPECT_EQ(Rows().size(), kept == RowTexts{kEmptyRow} ? 1 : kept.size() + 1);
        }
    }
}

TEST_F(EditorHands, ArrowKeysScrollOnceByTheIncrement) {
    OpenFlat(1000, 800, Form1->N1001);
    AddRows({{100, 100, 50, 40, 70}});
    SelectRow(1);
    Form2->TrackBar1->SetPosition(20); // a conversion would write this density
    Key(Qt::Key_Right);
    EXPECT_EQ(Form1->ScrollBox1->HorzPosition(), 8);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Form1->ScrollBox1->VertPosition(), 16);
    Key(Qt::Key_Up);
    EXPECT_EQ(Form1->ScrollBox1->VertPosition(), 8);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left); // no room: stays at 0
    EXPECT_EQ(Form1->ScrollBox1->HorzPosition(), 0);
    EXPECT_EQ(Form1->Selection(), (Overlay{100, 92, 50, 40})) << "the overlay moves with the picture";
    EXPECT_EQ(Rows(), RowTexts{Row(100, 100, 50, 40, 20)});
}

TEST_F(EditorHands, ModifiedArrowsEditTheSelectionAndEveryKeyWritesIt) {
    OpenFlat(400, 300, Form1->N1001, 0, 0);
    AddRows({{1, 100, 3, 1, 70}});
    SelectRow(1);
    ASSERT_EQ(Form2->TrackBar1->Position(), 70);
    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> row;
    };
    const Step steps[] = {
        {"Shift+Left grows to the left", Qt::Key_Left, Qt::ShiftModifier, Row(0, 100, 4, 1, 70)},
        {"Shift+Left at the picture's edge", Qt::Key_Left, Qt::ShiftModifier, Row(0, 100, 4, 1, 70)},
        {"Ctrl+Left narrower", Qt::Key_Left, Qt::ControlModifier, Row(0, 100, 3, 1, 70)},
        {"Ctrl+Left at 3", Qt::Key_Left, Qt::ControlModifier, Row(0, 100, 2, 1, 70)},
        {"Ctrl+Left at 2", Qt::Key_Left, Qt::ControlModifier, Row(0, 100, 2, 1, 70)},
        {"Shift+Ctrl+Right shrinks from the left", Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier,
         Row(1, 100, 1, 1, 70)},
        {"Shift+Right at 1", Qt::Key_Right, Qt::ShiftModifier, Row(1, 100, 1, 1, 70)},
        {"Shift+Down at height 1 gives 0", Qt::Key_Down, Qt::ShiftModifier, Row(1, 101, 1, 0, 70)},
        {"Ctrl+Down taller", Qt::Key_Down, Qt::ControlModifier, Row(1, 101, 1, 1, 70)},
        {"Shift+Up grows upwards", Qt::Key_Up, Qt::ShiftModifier, Row(1, 100, 1, 2, 70)},
        {"Ctrl+Right wider", Qt::Key_Right, Qt::ControlModifier, Row(1, 100, 2, 2, 70)},
        {"Alt+Right moves", Qt::Key_Right, Qt::AltModifier, Row(2, 100, 2, 2, 70)},
        {"Alt+Down moves", Qt::Key_Down, Qt::AltModifier, Row(2, 101, 2, 2, 70)},
        {"Alt+Up moves", Qt::Key_Up, Qt::AltModifier, Row(2, 100, 2, 2, 70)},
        {"Alt+Left moves", Qt::Key_Left, Qt::AltModifier, Row(1, 100, 2, 2, 70)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Key(s.key, s.modifiers);
        EXPECT_EQ(Rows(), RowTexts{s.row});
    }
    EXPECT_EQ(ViewBytes(), BufBytes()) << "keys do not draw";

    // Any other key, a letter or a modifier alone, writes the overlay with the slider's density.
    Form2->Table().SetCell(4, 1, u"33");
    Key(Qt::Key_Q);
    EXPECT_EQ(Rows(), RowTexts{Row(1, 100, 2, 2, 70)});
    Form2->Table().SetCell(4, 1, u"33");
    Key(Qt::Key_Shift);
    EXPECT_EQ(Rows(), RowTexts{Row(1, 100, 2, 2, 70)});
    // With the selection hidden nothing is written.
    Form1->Shape1->Hide();
    Form2->Table().SetCell(4, 1, u"33");
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Rows(), RowTexts{Row(1, 100, 2, 2, 33)});
}

TEST_F(EditorHands, AltArrowsStopAtTheFarEdgesOfTheView) {
    OpenFlat(40, 30, Form1->N1001);
    AddRows({{37, 27, 3, 3, 70}});
    SelectRow(1);
    Key(Qt::Key_Right, Qt::AltModifier);
    Key(Qt::Key_Down, Qt::AltModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Rows(), RowTexts{Row(37, 27, 3, 3, 70)});
}

TEST_F(EditorHands, DigitsSetTheDensityOfTheRowTheSliderAndTheBox) {
    OpenFlat(400, 300, Form1->N1001);
    // The empty table: the density goes into the empty row and the slider; no rectangle appears.
    Key(Qt::Key_4);
    EXPECT_EQ(Rows(), (RowTexts{{"", "", "", "", "40"}}));
    EXPECT_EQ(ItemsPanel(), "Items: 0");
    EXPECT_EQ(Form2->TrackBar1->Position(), 40);

    Band({10, 10}, {30, 30});
    const std::pair<Qt::Key, int> digits[] = {
        {Qt::Key_1, 10}, {Qt::Key_2, 20}, {Qt::Key_3, 30}, {Qt::Key_4, 40}, {Qt::Key_5, 50},
        {Qt::Key_6, 60}, {Qt::Key_7, 70}, {Qt::Key_8, 80}, {Qt::Key_9, 90}, {Qt::Key_0, 100}};
    for (const auto& [key, density] : digits) {
        SCOPED_TRACE(density);
        Key(key);
        EXPECT_EQ(Rows(), RowTexts{Row(10, 10, 20, 20, density)});
        EXPECT_EQ(Form2->TrackBar1->Position(), density);
        EXPECT_EQ(Form2->Edit1->Text().ToUtf8(), std::to_string(density));
    }
    // The keypad's digits type digits too.
    Key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(Rows(), RowTexts{Row(10, 10, 20, 20, 70)});
}

TEST_F(EditorHands, KeypadKeysZoomAndTheMainKeyboardsDoNot) {
    OpenFlat(1000, 800, Form1->N1001);
    const auto checked = [] {
        const std::optional<ZoomItem> item = Form1->CheckedZoomItem();
        return item ? Form1->ZoomItems()[static_cast<std::size_t>(*item)]->Caption().ToUtf8() : std::string();
    };
    Form1->Shape1->Show();
    Key(Qt::Key_Plus); // the main keyboard's "+"
    EXPECT_EQ(checked(), "100%");
    EXPECT_TRUE(Form1->Shape1->Visible());
    struct Step {
        Qt::Key key;
        const char* before;
        const char* after;
    };
    const Step steps[] = {
        {Qt::Key_Plus, "100%", "200%"},
        {Qt::Key_Plus, "200%", "300%"},
        {Qt::Key_Plus, "300%", "300%"},
        {Qt::Key_Minus, "300%", "200%"},
        {Qt::Key_Minus, "200%", "100%"},
        {Qt::Key_Asterisk, "100%", "Fit to window"},
        {Qt::Key_Plus, "Fit to window", "67%"}, // the fit shows 63%
        {Qt::Key_Asterisk, "67%", "Fit to window"},
        {Qt::Key_Minus, "Fit to window", "33%"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.before) + " " + QKeySequence(s.key).toString().toStdString());
        ASSERT_EQ(checked(), s.before);
        Form1->Shape1->Show();
        Key(s.key, Qt::KeypadModifier);
        EXPECT_EQ(checked(), s.after);
        EXPECT_FALSE(Form1->Shape1->Visible());
    }
    EXPECT_EQ(Form1->Image1->width(), 333);
    // From 150%, by its scale.
    Form1->N1501->Click();
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(checked(), "75%");
}

TEST_F(EditorHands, SpaceAndBackspaceStepThroughTheFolderWithWrapAround) {
    files.folder("pictures");
    WriteBmp(files.at("pictures/a.bmp"), FlatPicture(20, 10, 0x102030));
    WriteFileBytes(files.at("pictures/b.jpg"), EncodeJpeg(MakePhotoLike(24, 12)));
    files.file("pictures/notes.txt", "not a picture");
    Load(files.at("pictures/a.bmp"));
    Form1->SavePictureDialog1->FileName = files.uat("pictures/c.zkr");
    Form1->Save1->Click();
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    // The folder's own order, as the folder search gives it.
    const std::vector<std::string> list =
        LinesOf(GetPicturesFromDirectory(files.uat("pictures"), ZkrFiles::Listed));
    ASSERT_EQ(list.size(), 3u);
    const auto current = [] { return Form1->OpenPictureDialog1->FileName.ToUtf8(); };

    Load(list.back());
    Key(Qt::Key_Space);
    EXPECT_EQ(current(), list[0]);
    EXPECT_NE(Caption().find(list[0]), std::string::npos);
    Key(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(current(), list[1]);
    Key(Qt::Key_Space);
    EXPECT_EQ(current(), list[2]);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(current(), list[0]);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(current(), list[2]);
    EXPECT_EQ(Form1->Memo1->LineCount(), 3);
    EXPECT_TRUE(messages.empty());

    // A neighbour deleted meanwhile is passed by; the current file deleted stops the stepping.
    std::filesystem::remove(list[0]);
    Key(Qt::Key_Space);
    EXPECT_EQ(current(), list[1]);
    std::filesystem::remove(list[1]);
    const EditorState before = Snapshot();
    Key(Qt::Key_Space);
    Key(Qt::Key_Backspace);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(messages.empty());

    // Alone in its folder, a picture opens again.
    Load(list[2]);
    Form1->Shape1->Show();
    Key(Qt::Key_Space);
    EXPECT_EQ(current(), list[2]);
    EXPECT_FALSE(Form1->Shape1->Visible());
}

// A file name may hold a line feed or a carriage return. Space and Backspace still reach every
// picture of the folder once a round, in the folder's order, and never a file of the working
// folder named as the part of such a name after its line break.
TEST_F(EditorHands, SpaceAndBackspaceStepOntoNamesThatHoldLineBreaks) {
    const LineBreakNames names(files, ZkrFiles::Listed);
    ASSERT_EQ(names.List().size(), 4u);
    Load(names.Start().ToUtf8());
    for (const auto& [key, direction] : {std::pair{Qt::Key_Space, 1}, std::pair{Qt::Key_Backspace, -1}}) {
        SCOPED_TRACE(key);
        for (int k = 1; k <= 8; ++k) {
            Key(key);
            const std::string expected = names.StepsFromStart(k * direction).ToUtf8();
            EXPECT_EQ(Form1->OpenPictureDialog1->FileName.ToUtf8(), expected);
            EXPECT_EQ(Caption(), "Orvik Palvex - " + expected);
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditorHands, AFileThatFailsToLoadIsSteppedPast) {
    files.folder("p");
    WriteBmp(files.at("p/a.bmp"), FlatPicture(20, 10, 0x102030));
    files.file("p/b.png", "not a png");
    WriteBmp(files.at("p/c.bmp"), FlatPicture(20, 10, 0x102030));
    const std::vector<std::string> list = LinesOf(GetPicturesFromDirectory(files.uat("p"), ZkrFiles::Listed));
    ASSERT_EQ(list.size(), 3u);
    const auto broken = std::find(list.begin(), list.end(), files.at("p/b.png"));
    const std::size_t at = static_cast<std::size_t>(broken - list.begin());
    Load(list[(at + 2) % 3]);
    Key(Qt::Key_Space);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Form1->OpenPictureDialog1->FileName.ToUtf8(), files.at("p/b.png"));
    Key(Qt::Key_Space);
    EXPECT_EQ(Caption(), "Orvik Palvex - " + list[(at + 1) % 3]);
}

// A ZKR file made elsewhere may hold rows anywhere in the int range, with sides as large or as
// negative as an int goes. Its rows are chosen at any zoom, and Space steps between such files;
// at 100% the overlay holds each row's own numbers and writes them back unchanged.
TEST_F(EditorHands, FarAwayRowsOfFilesMadeElsewhereAreChosenAndSteppedOnto) {
    const std::vector<ZKR_RECT> far = {
        {0, INT_MAX, 10, 10, 60},
        {5, 5, INT_MIN, INT_MIN, 70},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 80},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, 90},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 40},
        {1, 1, INT_MAX, INT_MAX, 30},
        {-1000000000, -1000000000, 2000000000, 2000000000, 20},
        {INT_MAX, 0, 10, 10, 50},
    };
    const std::vector<ZKR_RECT> fewer(far.begin(), far.begin() + 3);
    const auto texts = [](const std::vector<ZKR_RECT>& rows) {
        RowTexts t;
        for (const ZKR_RECT& r : rows)
            t.push_back(Row(r.x, r.y, r.width, r.height, r.density));
        return t;
    };
    files.folder("far");
    const TBitmap grey = FlatPicture(400, 300, 0x808080);
    WriteZkrFile(files.uat("far/b.zkr"), 400, 300, 90, far, grey.ScanLine(0), 90);
    WriteZkrFile(files.uat("far/c.zkr"), 400, 300, 90, fewer, grey.ScanLine(0), 90);
    const auto withinQt = [] {
        const QWidget* shape = Form1->Shape1;
        const QWidget* area = Form1->ScrollBox1->Content();
        return std::int64_t{shape->x()} + shape->width() <= QWIDGETSIZE_MAX &&
               std::int64_t{shape->y()} + shape->height() <= QWIDGETSIZE_MAX &&
               area->width() <= QWIDGETSIZE_MAX && area->height() <= QWIDGETSIZE_MAX;
    };

    // Each row chosen in the table at 300%, scrolled: the overlay holds what was placed.
    Load(files.at("far/b.zkr"));
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    Form1->N3001->Click();
    Form1->ScrollBox1->SetHorzPosition(24);
    Form1->ScrollBox1->SetVertPosition(16);
    for (int row = 1; row <= static_cast<int>(far.size()); ++row) {
        SCOPED_TRACE("300%, row " + std::to_string(row));
        ChooseInTable(row);
        ASSERT_TRUE(Form1->Shape1->Visible());
        EXPECT_EQ(Form1->Selection(),
                  PictureToOverlay(Form1->View(), far[static_cast<std::size_t>(row - 1)]));
        EXPECT_TRUE(withinQt());
    }

    // Space onto the shorter file: its table makes row 3 current while it still holds the first
    // file's row 3, which the overlay is placed on. Then Space back.
    Form1->activateWindow();
    Key(Qt::Key_Space);
    ASSERT_EQ(Form1->OpenPictureDialog1->FileName.ToUtf8(), files.at("far/c.zkr"));
    EXPECT_EQ(Rows(), texts(fewer));
    ChooseInTable(3);
    Form1->activateWindow();
    Key(Qt::Key_Space);
    ASSERT_EQ(Form1->OpenPictureDialog1->FileName.ToUtf8(), files.at("far/b.zkr"));
    EXPECT_EQ(Rows(), texts(far));
    EXPECT_TRUE(messages.empty());

    // At 100%, not scrolled: the row's own numbers, written back by any key as they were.
    Form1->N1001->Click();
    for (int row = 1; row <= static_cast<int>(far.size()); ++row) {
        SCOPED_TRACE("100%, row " + std::to_string(row));
        const ZKR_RECT& r = far[static_cast<std::size_t>(row - 1)];
        ChooseInTable(row);
        EXPECT_EQ(Form1->Selection(), (Overlay{r.x, r.y, r.width, r.height}));
        EXPECT_TRUE(withinQt());
        Form1->activateWindow();
        Key(Qt::Key_Shift);
        EXPECT_EQ(Rows(), texts(far));
    }

    // The row that covers the whole view from far above and left: the pointer over it is in the
    // overlay's own pixels, a billion from its corner.
    ChooseInTable(7);
    Form1->activateWindow();
    MoveTo(OnPicture(10, 10));
    EXPECT_EQ(Panel(2), "Cursor: 10,10");
    EXPECT_EQ(Rows(), texts(far));
    Click(Qt::RightButton, OnPicture(20, 15));
    EXPECT_EQ(Rows()[6], Row(-1000000000, -1000000000, 1000000021, 1000000016, 20));
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditorHands, NoKeyOrButtonDoesAnythingBeforeTheFirstLoad) {
    files.folder("p");
    WriteBmp(files.at("p/a.bmp"), FlatPicture(20, 10, 0x102030));
    Form1->OpenPictureDialog1->FileName = files.uat("p/a.bmp");
    const EditorState before = Snapshot();
    const QSize view = Form1->Image1->size();
    Band({10, 10}, {view.width() / 2, view.height() / 2});
    Click(Qt::RightButton, OnPicture(20, 20));
    Click(Qt::MiddleButton, OnPicture(20, 20));
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_7, Qt::Key_0})
        Key(key);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Asterisk})
        Key(key, Qt::KeypadModifier);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_FALSE(Form1->Shape1->Visible());
    EXPECT_FALSE(LOADED);
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditorHands, KeysReachTheMainWindowWhileItIsActiveAlsoAfterTheDialogHadTheFocus) {
    OpenFlat(1000, 800, Form1->N1001);
    // The user works in the dialog, then comes back to the main window.
    Form2->activateWindow();
    ASSERT_TRUE(FocusComesTo(Form2));
    Form2->TrackBar1->setFocus();
    Form2->TrackBar1->SetPosition(50);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Right); // the slider's own key
    EXPECT_EQ(Form2->TrackBar1->Position(), 51);
    EXPECT_EQ(Form1->ScrollBox1->HorzPosition(), 0);
    Form1->activateWindow();
    Key(Qt::Key_Right);
    EXPECT_EQ(Form1->ScrollBox1->HorzPosition(), 8);
    // The dialog, hidden by the user and shown again by a load (Space opens the folder's only
    // picture again), leaves the keys with the main window.
    Form2->hide();
    Key(Qt::Key_Space);
    EXPECT_TRUE(Form2->isVisible());
    Key(Qt::Key_Down);
    EXPECT_EQ(Form1->ScrollBox1->VertPosition(), 8);
}

// A person's whole session: open a photo, scroll, draw three rectangles at 50%, give them
// densities with digits and the slider, move one with Alt+arrows, resize one with the right
// button, delete one with the middle button, save, open the saved file again.
TEST_F(EditorHands, ASessionOfDrawingEditingSavingAndOpeningAgain) {
    const TBitmap photo = MakePhotoLike(1800, 1200, 7);
    JpegOptions options;
    options.quality = 95;
    WriteFileBytes(files.at("photo.jpg"), EncodeJpeg(photo, options));
    QStringList filters;
    AnswerFileDialog(QString::fromStdString(files.at("photo.jpg")), &filters);
    Form1->Open1->Click();
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    const std::vector<std::uint8_t> original = BufBytes();
    Form1->N501->Click();
    ASSERT_EQ(Form1->Image1->size(), QSize(900, 600));
    for (int i = 0; i < 7; ++i)
        Key(Qt::Key_Right);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Down);
    ASSERT_EQ(Form1->ScrollBox1->HorzPosition(), 56);
    ASSERT_EQ(Form1->ScrollBox1->VertPosition(), 40);

    // A: drawn, then "5".
    Band({100, 80}, {200, 150});
    Key(Qt::Key_5);
    // B: drawn at the slider's 50, then the slider moved to 97 with its own keys.
    Band({300, 100}, {380, 300});
    Form2->activateWindow();
    ASSERT_TRUE(FocusComesTo(Form2));
    Form2->TrackBar1->setFocus();
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Left);
    ASSERT_EQ(Form2->TrackBar1->Position(), 97);
    Form1->activateWindow();
    // C: drawn up and to the left of its start, "0", then moved 3 right and 2 down.
    Band({500, 300}, {450, 250});
    Key(Qt::Key_0);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right, Qt::AltModifier);
    for (int i = 0; i < 2; ++i)
        Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(Rows(), (RowTexts{Row(200, 160, 200, 140, 50), Row(600, 200, 160, 400, 97),
                                Row(908, 506, 100, 100, 100)}));
    ASSERT_EQ(ItemsPanel(), "Items: 3");

    // A chosen in the table, then cut down with the right button on its overlay.
    ChooseInTable(1);
    ASSERT_EQ(Form1->Selection(), (Overlay{44, 40, 100, 70}));
    Click(Qt::RightButton, OnOverlay(49, 29));
    // B chosen, then deleted with the middle button.
    ChooseInTable(2);
    ASSERT_EQ(Form1->Selection(), (Overlay{244, 60, 80, 200}));
    Click(Qt::MiddleButton, OnOverlay(40, 100));
    const RowTexts expected = {Row(200, 160, 100, 60, 50), Row(908, 506, 100, 100, 100)};
    ASSERT_EQ(Rows(), expected);
    EXPECT_EQ(ItemsPanel(), "Items: 2");

    TypeIntoBox(Form2->Edit2, "80");
    AnswerFileDialog(QString::fromStdString(files.at("work")), &filters);
    Form1->Save1->Click();
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    ASSERT_TRUE(std::filesystem::exists(files.at("work.zkr")));

    // Something else in between, then the saved file again.
    WriteBmp(files.at("other.bmp"), FlatPicture(30, 30, 0));
    Load(files.at("other.bmp"));
    Form2->TrackBar2->SetPosition(10);
    Load(files.at("work.zkr"));
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    ASSERT_EQ(Rows(), expected);
    EXPECT_EQ(Form2->TrackBar2->Position(), 80);
    EXPECT_EQ(Form2->Edit2->Text().ToUtf8(), "80");
    EXPECT_EQ(Panel(0), "Size: 1800x1200");

    // The picture is the photo coded at those levels: what the codec makes of the original with
    // the table the steps imply, and, inside the rectangle at level 100, the photo within the
    // JPEG loss.
    WriteZkrFile(files.uat("reference.zkr"), 1800, 1200, 80,
                 {{200, 160, 100, 60, 50}, {908, 506, 100, 100, 100}}, original.data(),
                 Form2->TrackBar3->Position());
    const ZkrPicture reference = ReadZkrFile(files.uat("reference.zkr"));
    const std::vector<std::uint8_t> reopened = BufBytes();
    ASSERT_EQ(reopened.size(), original.size());
    EXPECT_TRUE(reopened == std::vector<std::uint8_t>(reference.pixels.get(),
                                                      reference.pixels.get() + reference.PixelBytes()));
    std::vector<std::uint8_t> before, after;
    for (int y = 506; y < 606; ++y) {
        const std::size_t from = (std::size_t(y) * 1800 + 908) * 3;
        before.insert(before.end(), original.begin() + from, original.begin() + from + 300);
        after.insert(after.end(), reopened.begin() + from, reopened.begin() + from + 300);
    }
    EXPECT_LE(MaxChannelDifference(BitmapFromBgr(100, 100, after), BitmapFromBgr(100, 100, before)), 40);
    EXPECT_LE(MeanChannelDifference(BitmapFromBgr(100, 100, after), BitmapFromBgr(100, 100, before)), 4.0);
}

// The parameters dialog's tabs and boxes, clicked and typed into as a person does.
class EditorDialogTabs : public EditorHands {
protected:
    // A picture opened and the dialog, which the load shows, made the active window.
    void OpenPictureAndGoToTheDialog() {
        WriteBmp(files.at("p.bmp"), FlatPicture(40, 30, 0x808080));
        Load(files.at("p.bmp"));
        ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
        AddRows({{5, 5, 10, 10, 60}});
        GoToTheDialog();
    }

    // The load leaves the focus with the main window; the user then turns to the dialog.
    static void GoToTheDialog() {
        ASSERT_TRUE(FocusComesTo(Form1));
        Form2->activateWindow();
        ASSERT_TRUE(FocusComesTo(Form2));
    }

    // A ZKR file made elsewhere whose header stores the background level stored.
    void WriteZkrWithBackground(const std::string& name, int stored) {
        const TBitmap picture = FlatPicture(40, 30, 0x406080);
        WriteZkrFile(files.uat("ours.zkr"), 40, 30, 90, {{5, 5, 10, 10, 60}}, picture.ScanLine(0), 90);
        std::vector<std::uint8_t> bytes = ReadFileBytes(files.at("ours.zkr"));
        zkr_test::SetInt32At(bytes, 8, stored);
        WriteFileBytes(files.at(name), bytes);
    }

    static void ClickAt(QWidget* control, QPoint at) {
        QTest::mouseClick(Form2->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(Form2, at));
    }
    static void ClickInto(QWidget* control) { ClickAt(control, control->rect().center()); }
    static QTabBar* Tabs() { return Form2->PageControl1->tabBar(); }
    static void ClickTab(int index) {
        ClickAt(Tabs(), Tabs()->tabRect(index).center());
        ASSERT_EQ(Form2->PageControl1->currentIndex(), index);
    }
    static void ClickCell(int col, int row) {
        ClickAt(Form2->StringGrid1->viewport(), Form2->StringGrid1->CellRect(col, row).center());
    }
    // A key sent to the dialog, which has the focus.
    static void DialogKey(Qt::Key key) { QTest::keyClick(Form2->windowHandle(), key); }
    // Replaces the text of the box that has the focus by typing.
    static void Type(const char* text) {
        QTest::keyClick(Form2->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (const char* c = text; *c; ++c)
            QTest::keyClick(Form2->windowHandle(), *c);
    }
};

// The box shows the number the file stores, and going from tab to tab leaves it so: a tab
// switch takes the focus to the tabs, never into a box (here the box the user had been in
// before, which Qt would give the focus back to whenever its page was chosen).
TEST_F(EditorDialogTabs, SwitchingTabsLeavesAStoredBackgroundOutsideTheRangeInItsBox) {
    OpenPictureAndGoToTheDialog();
    ClickTab(1);
    ClickInto(Form2->Edit2);
    ASSERT_EQ(QApplication::focusWidget(), Form2->Edit2);
    ClickTab(0);
    EXPECT_EQ(QApplication::focusWidget(), Tabs());

    WriteZkrWithBackground("elsewhere.zkr", 150);
    Load(files.at("elsewhere.zkr"));
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    ASSERT_EQ(Form2->Edit2->Text().ToUtf8(), "150");
    ASSERT_EQ(Form2->TrackBar2->Position(), 100);
    GoToTheDialog();
    ClickCell(0, 1); // the user picks the rectangle, so the focus is on the first page
    ASSERT_EQ(QApplication::focusWidget(), Form2->StringGrid1);

    for (int tab : {1, 0, 1, 2, 1}) {
        ClickTab(tab);
        EXPECT_EQ(QApplication::focusWidget(), Tabs());
    }
    EXPECT_EQ(Form2->Edit2->Text().ToUtf8(), "150");
    EXPECT_EQ(Form2->TrackBar2->Position(), 100);
    EXPECT_EQ(Form2->Edit3->Text().ToUtf8(), "90");
    EXPECT_EQ(Rows(), (RowTexts{Row(5, 5, 10, 10, 60)}));
}

// A box the user was in, clicked or tabbed into, is read when the user leaves it for another
// control of the dialog, the tabs included.
TEST_F(EditorDialogTabs, LeavingABoxTheUserWasInReadsIt) {
    struct Case {
        const char* name;
        int page;
        std::function<void()> enter;
        const char* typed;
        std::function<void()> leave;
        TEdit* TForm2::*box;
        TTrackBar* TForm2::*slider;
        int value;
    };
    const Case cases[] = {
        {"clicked into the background box, left for the Areas tab", 1, [] { ClickInto(Form2->Edit2); },
         "250", [] { ClickTab(0); }, &TForm2::Edit2, &TForm2::TrackBar2, 100},
        {"tabbed into the JPEG-quality box from the tabs, left for the Background tab", 2,
         [] {
             DialogKey(Qt::Key_Tab);
             DialogKey(Qt::Key_Tab);
         },
         "7", [] { ClickTab(1); }, &TForm2::Edit3, &TForm2::TrackBar3, 7},
        {"clicked into the density box, left for the table", 0, [] { ClickInto(Form2->Edit1); }, "42",
         [] { ClickCell(2, 1); }, &TForm2::Edit1, &TForm2::TrackBar1, 42},
    };
    OpenPictureAndGoToTheDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEdit* box = Form2->*c.box;
        ClickTab(c.page);
        c.enter();
        ASSERT_EQ(QApplication::focusWidget(), box);
        const int before = (Form2->*c.slider)->Position();
        Type(c.typed);
        EXPECT_EQ((Form2->*c.slider)->Position(), before); // not read while the user is in it
        c.leave();
        EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_EQ(box->Text().ToUtf8(), std::to_string(c.value));
        EXPECT_EQ((Form2->*c.slider)->Position(), c.value);
    }
    // The density box wrote the current row.
    EXPECT_EQ(Rows(), (RowTexts{Row(5, 5, 10, 10, 42)}));
}

} // namespace
