// Mouse and keys as the forms' handlers receive them, and the overlay shape over a scroll box.
#include <QApplication>
#include <QtTest/QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/gui/controls.h"
#include "platform/gui/form.h"
#include "platform/gui/image.h"
#include "platform/gui/scroll_box.h"
#include "platform/gui/shape.h"

TEST(VirtualKeyCode, KeypadKeysAreToldApartFromTheMainKeyboard) {
    struct Case {
        int key;
        bool keypad;
        WORD expected;
    };
    // The keypad modifier changes the code for *, + and - and for digits: keypad 7 gives 0x67,
    // while the main-row 7 gives 0x37. An arrow with the keypad modifier still gives its arrow
    // code.
    const Case cases[] = {
        {Qt::Key_Asterisk, true, VK_MULTIPLY},
        {Qt::Key_Asterisk, false, 0x38},
        {Qt::Key_Plus, true, VK_ADD},
        {Qt::Key_Plus, false, 0xBB},
        {Qt::Key_Minus, true, VK_SUBTRACT},
        {Qt::Key_Minus, false, 0xBD},
        {Qt::Key_Left, false, VK_LEFT},
        {Qt::Key_Down, true, VK_DOWN},
        {Qt::Key_Space, false, VK_SPACE},
        {Qt::Key_Backspace, false, VK_BACK},
        {Qt::Key_7, false, 0x37},
        {Qt::Key_7, true, 0x67},
        {Qt::Key_F5, false, 0x74},
        {Qt::Key_Q, false, 0x51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(VirtualKeyCode(c.key, c.keypad ? Qt::KeypadModifier : Qt::NoModifier), c.expected);
    }
}

TEST(FormKeys, KeyDownGetsTheCodeAndShiftStateThenKeyPressTheCharacter) {
    TForm form;
    std::vector<std::pair<WORD, unsigned>> downs;
    std::u16string pressed;
    // OnKeyDown records each code with its shift bits. OnKeyPress receives typed characters only,
    // so the arrow adds nothing and the result is "+7".
    form.OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) { downs.push_back({key, shift.Bits()}); };
    form.OnKeyPress = [&](TObject*, char16_t& key) { pressed += key; };
    // The keypad modifier sends no key of its own, while Shift and Ctrl do, as the expected list
    // shows.
    QTest::keyClick(&form, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(&form, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_7);
    // The modifier keys come down first, as keys of their own (Shift 0x10, Ctrl 0x11).
    const std::vector<std::pair<WORD, unsigned>> expected = {
        {VK_ADD, 0u}, {0x10, ssShift}, {0x11, ssShift | ssCtrl}, {VK_LEFT, ssShift | ssCtrl}, {0x37, 0u}};
    EXPECT_EQ(downs, expected);
    EXPECT_EQ(pressed, u"+7");
}

// The form is 300x200 and holds a 200x150 scroll box over a stretched 1000x800 image, so both
// scroll bars have range. The shape is a child of the box, not of the scrolled content. SetUp
// waits for exposure so that geometry and grabs are real.
class ScrolledPicture : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetClientSize(300, 200);
        box = new TScrollBox(form.Client(), 0, 0);
        box->resize(200, 150);
        // The image sits in Content(), the widget the box scrolls.
        image = new TImage(box->Content());
        image->Stretch = true;
        image->setGeometry(0, 0, 1000, 800);
        shape = new TShape(box);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    TForm form;
    TScrollBox* box = nullptr;
    TImage* image = nullptr;
    TShape* shape = nullptr;
};

TEST_F(ScrolledPicture, ScrollBarsMoveByEightAndStayInRangeAndTheBoxTakesNoFocus) {
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(TScrollBox::Increment, 8);
    // One Increment to the right moves the content 8 pixels left.
    box->SetHorzPosition(box->HorzPosition() + TScrollBox::Increment);
    EXPECT_EQ(box->HorzPosition(), 8);
    EXPECT_EQ(box->Content()->x(), -8);
    // Positions are clamped: below 0 gives 0, and anything past 1000 minus the client width gives
    // that maximum.
    box->SetVertPosition(-5);
    EXPECT_EQ(box->VertPosition(), 0);
    box->SetHorzPosition(100000);
    EXPECT_EQ(box->HorzPosition(), 1000 - box->ClientWidth());
}

TEST_F(ScrolledPicture, TheShapeIsPlacedInClientPixelsAndFollowsScrolling) {
    EXPECT_FALSE(shape->Visible());
    // A new shape starts hidden, with width 1.
    EXPECT_EQ(shape->Width(), 1);
    box->SetHorzPosition(40);
    shape->SetLeft(10);
    shape->SetTop(10);
    // A width of 0 is accepted and kept.
    shape->SetWidth(0);
    shape->SetHeight(3);
    shape->Show();
    EXPECT_TRUE(shape->Visible());
    EXPECT_EQ(shape->Left(), 10);
    EXPECT_EQ(shape->Width(), 0);
    EXPECT_EQ(shape->x(), 50); // over picture column 50
    box->SetHorzPosition(48);
    // The shape keeps its picture position, so with scroll 48 its client left is 50 - 48 = 2.
    EXPECT_EQ(shape->Left(), 2); // it moves with the picture
    shape->Hide();
    EXPECT_FALSE(shape->Visible());
}

TEST_F(ScrolledPicture, MouseEventsCarryTheButtonBitsAndAPressKeepsTheMovesAlsoOutside) {
    struct Event {
        char kind;
        unsigned shift;
        int x, y;
    };
    // Image events arrive in image view pixels, and shape events in the shape's own pixels.
    std::vector<Event> onImage, onShape;
    image->Mouse.OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int x, int y) {
        onImage.push_back({'d', s.Bits(), x, y});
    };
    image->Mouse.OnMouseMove = [&](TObject*, TShiftState s, int x, int y) {
        onImage.push_back({'m', s.Bits(), x, y});
    };
    image->Mouse.OnMouseUp = [&](TObject*, TMouseButton, TShiftState s, int x, int y) {
        onImage.push_back({'u', s.Bits(), x, y});
    };
    shape->Mouse.OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int x, int y) {
        onShape.push_back({'d', s.Bits(), x, y});
    };
    box->SetHorzPosition(40);
    shape->SetLeft(100);
    shape->SetTop(50);
    shape->SetWidth(20);
    shape->SetHeight(20);
    shape->Show();

    // A press on the picture, a move to the left of the scroll box, a release.
    // Sent to the window as the system sends them (so Qt picks the control under the pointer and
    // holds the pointer for it while a button is down), at the window's pixels of client points.
    QWidget* viewport = box->viewport();
    QWindow* window = form.windowHandle();
    // Maps a viewport client point to form coordinates, the frame QTest uses for the window.
    auto at = [&](QPoint client) { return viewport->mapTo(&form, client); };
    QTest::mousePress(window, Qt::LeftButton, Qt::ShiftModifier, at(QPoint(30, 20)));
    QTest::mouseMove(window, at(QPoint(-15, 25)));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(QPoint(-15, 25)));
    // The pointer first moves to the pressed point (a move without a button).
    while (!onImage.empty() && onImage.front().kind == 'm')
        onImage.erase(onImage.begin());
    // At least the press, the drag move and the release must remain.
    ASSERT_GE(onImage.size(), 3u);
    EXPECT_EQ(onImage.front().kind, 'd');
    EXPECT_EQ(onImage.front().shift, ssLeft | ssShift);
    EXPECT_EQ(onImage.front().x, 70); // view pixels: client 30 + scroll 40
    const Event& move = onImage[onImage.size() - 2];
    EXPECT_EQ(move.kind, 'm');
    EXPECT_EQ(move.shift, unsigned{ssLeft});
    // Client -15 plus scroll 40 gives 25. The move still reaches the image while the button is
    // down, even though the pointer is left of the box.
    EXPECT_EQ(move.x, 25);
    const Event& up = onImage.back();
    EXPECT_EQ(up.kind, 'u');
    // After the release, no button bit is left.
    EXPECT_EQ(up.shift, 0u);

    // A press on the shape goes to the shape, in its own pixels.
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at(QPoint(105, 53)));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at(QPoint(105, 53)));
    ASSERT_EQ(onShape.size(), 1u);
    EXPECT_EQ(onShape[0].shift, unsigned{ssRight});
    // Client (105, 53) minus the shape's client corner (100, 50) gives shape pixel (5, 3).
    EXPECT_EQ(onShape[0].x, 5);
    EXPECT_EQ(onShape[0].y, 3);
}

TEST_F(ScrolledPicture, APaintShowsTheExposedPartOfTheStretchedPicture) {
    // Blue is 20 per column and green 20 per row, so a colour names the picture pixel it came
    // from.
    TBitmap bitmap;
    bitmap.SetSize(10, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            bitmap.ScanLine(y)[3 * x] = static_cast<std::uint8_t>(20 * x); // blue follows the column
            bitmap.ScanLine(y)[3 * x + 1] = static_cast<std::uint8_t>(20 * y);
        }
    image->Assign(std::move(bitmap));
    box->SetHorzPosition(300);
    box->SetVertPosition(200);
    // Lets the scrolled viewport repaint before the grab.
    QCoreApplication::processEvents();
    const QImage seen = box->viewport()->grab().toImage();
    // Each picture pixel is 100 x 100 view pixels; client (x, y) shows view (x + 300, y + 200).
    for (const QPoint client : {QPoint(0, 0), QPoint(99, 99), QPoint(150, 120)}) {
        const QColor c = seen.pixelColor(client);
        // For example, client (150, 120) shows view (450, 320), which is picture pixel (4, 3):
        // blue 80 and green 60.
        EXPECT_EQ(c.blue(), 20 * ((client.x() + 300) / 100));
        EXPECT_EQ(c.green(), 20 * ((client.y() + 200) / 100));
    }
}

TEST_F(ScrolledPicture, TheShapePaintsItsOutlineAtEverySizeAndTheHatchInsideWhereThereIsRoom) {
    TBitmap white;
    white.SetSize(1, 1);
    // One white pixel stretched over the whole image makes every picture pixel under the shape
    // white, so any black in the grab comes from the shape.
    std::fill_n(white.ScanLine(0), 3, 255);
    image->Assign(std::move(white));
    struct Case {
        int width, height;
        bool roomInside; // some pixels inside the outline hatched, the others showing the picture
    };
    const Case cases[] = {{1, 1, false}, {1, 2, false}, {2, 1, false}, {2, 2, false},
                          {0, 4, false}, {4, 0, false}, {3, 1, false}, {12, 10, true}};
    const QPoint at(20, 30); // client pixels, not scrolled
    shape->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        shape->SetBounds(at.x(), at.y(), c.width, c.height);
        const QImage seen = box->viewport()->grab().toImage();
        int outsideBlack = 0, outlineWhite = 0, insideBlack = 0, inside = 0;
        // Scans the shape plus a two-pixel margin on every side.
        for (int y = -2; y < c.height + 2; ++y)
            for (int x = -2; x < c.width + 2; ++x) {
                const bool black = seen.pixelColor(at + QPoint(x, y)) == Qt::black;
                // With a zero width or height, every scanned pixel counts as outside and none may
                // turn black. Otherwise the edge pixels form the outline, which must be entirely
                // black.
                if (x < 0 || y < 0 || x >= c.width || y >= c.height)
                    outsideBlack += black;
                else if (x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1)
                    outlineWhite += !black;
                else {
                    insideBlack += black;
                    ++inside;
                }
            }
        EXPECT_EQ(outsideBlack, 0);
        EXPECT_EQ(outlineWhite, 0);
        // Only a shape with pixels beyond its outline, 12x10 here, must mix hatched black with
        // white picture inside.
        if (c.roomInside) {
            EXPECT_GT(insideBlack, 0);
            EXPECT_LT(insideBlack, inside);
        } else {
            EXPECT_EQ(inside, 0);
        }
    }
}

TEST(EditExit, RunsWhenTheFocusMovesToAnotherControlNotWhenTheWindowLosesIt) {
    TForm form;
    auto* box = new TEdit(form.Client(), 0, 0, 50, 21);
    auto* other = new TEdit(form.Client(), 0, 30, 50, 21);
    int exits = 0;
    box->OnExit = [&](TObject*) { ++exits; };
    form.SetClientSize(100, 80);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    box->setFocus(Qt::MouseFocusReason);
    // A FocusOut caused by the window losing focus must not run OnExit.
    QFocusEvent windowLost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &windowLost);
    EXPECT_EQ(exits, 0);
    // Moving focus to another edit does run OnExit.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 1);
}

TEST_F(ScrolledPicture, AnArrowKeyReachesTheWindowAndTheBoxDoesNotScrollOnItsOwn) {
    std::vector<WORD> keys;
    form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keys.push_back(key); };
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Sent to the window as the system sends keys: to whatever control has the focus.
    QTest::keyClick(form.windowHandle(), Qt::Key_Right);
    QTest::keyClick(form.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(keys, (std::vector<WORD>{VK_RIGHT, VK_DOWN}));
    // The arrows reach OnKeyDown and leave both scroll positions at 0.
    EXPECT_EQ(box->HorzPosition(), 0);
    EXPECT_EQ(box->VertPosition(), 0);
}

TEST_F(ScrolledPicture, AShapeHiddenByItsOwnPressKeepsThePointerUntilTheRelease) {
    std::vector<char> onShape, onImage;
    // The shape hides itself in its own press handler.
    shape->Mouse.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        onShape.push_back('d');
        shape->Hide();
    };
    shape->Mouse.OnMouseMove = [&](TObject*, TShiftState, int, int) { onShape.push_back('m'); };
    shape->Mouse.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { onShape.push_back('u'); };
    image->Mouse.OnMouseMove = [&](TObject*, TShiftState, int, int) { onImage.push_back('m'); };
    shape->SetBounds(10, 10, 20, 20);
    shape->Show();
    QWindow* window = form.windowHandle();
    auto at = [&](QPoint client) { return box->viewport()->mapTo(&form, client); };
    QTest::mousePress(window, Qt::MiddleButton, Qt::NoModifier, at(QPoint(15, 15)));
    // Drops any hover moves delivered before the press.
    onShape.erase(onShape.begin(), std::find(onShape.begin(), onShape.end(), 'd'));
    EXPECT_FALSE(shape->Visible());
    onImage.clear();
    QTest::mouseMove(window, at(QPoint(60, 60)));
    QTest::mouseRelease(window, Qt::MiddleButton, Qt::NoModifier, at(QPoint(60, 60)));
    // Though hidden, the shape keeps the pointer until the release, so the move and the release
    // reach it and not the image.
    EXPECT_EQ(onShape, (std::vector<char>{'d', 'm', 'u'}));
    EXPECT_TRUE(onImage.empty());
    // Gone after the release: the next moves reach the picture below.
    EXPECT_TRUE(shape->isHidden());
    // After the release, moves go to the image beneath.
    QTest::mouseMove(window, at(QPoint(16, 16)));
    EXPECT_EQ(onImage, (std::vector<char>{'m'}));
}

TEST_F(ScrolledPicture, OnlyTheLeftRightAndMiddleButtonsPressAndRelease) {
    int presses = 0, releases = 0;
    image->Mouse.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
    image->Mouse.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++releases; };
    QWindow* window = form.windowHandle();
    const QPoint at = box->viewport()->mapTo(&form, QPoint(30, 30));
    // The back and forward buttons raise neither down nor up, while a middle click raises both
    // once.
    for (Qt::MouseButton button : {Qt::BackButton, Qt::ForwardButton}) {
        QTest::mousePress(window, button, Qt::NoModifier, at);
        QTest::mouseRelease(window, button, Qt::NoModifier, at);
    }
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(releases, 0);
    QTest::mouseClick(window, Qt::MiddleButton, Qt::NoModifier, at);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}
