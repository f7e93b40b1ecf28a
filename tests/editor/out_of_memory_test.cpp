// The editor when memory runs out during a load or a redraw: this program's allocation functions
// count the large allocations and can make any one of them fail, so a load or a redraw meets the
// failure at each place where it makes a large buffer in turn.
#include <QWindow>
#include <QtTest/QTest>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "tests/editor/editor_fixture.h"
#include "tests/support/picture_files.h"
#include "zkr/zkr_file.h"

namespace {
// Allocations of at least this many bytes count as large.
constexpr std::size_t kLarge = 500000;
std::atomic<int> largeCount{0};
// The large allocation (counted from 1) that fails; 0 for none.
std::atomic<int> failAt{0};

void* Allocate(std::size_t size) {
    if (size >= kLarge && largeCount.fetch_add(1) + 1 == failAt.load()) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

TEST_F(EditorWindows, MemoryRunningOutDuringALoadKeepsThePreviousPictureUsable) {
    // The first picture needs buffers of 180,000 bytes (not large); each other file 720,000.
    WriteBmp(files.at("first.bmp"), MakePhotoLike(300, 200, 1));
    WriteBmp(files.at("second.bmp"), MakePhotoLike(600, 400, 2));
    WriteZkrFile(files.uat("third.zkr"), 600, 400, 90, {{10, 10, 50, 50, 100}},
                 MakePhotoLike(600, 400, 3).ScanLine(0), 90);
    for (const char* name : {"second.bmp", "third.zkr"}) {
        SCOPED_TRACE(name);
        // How many large buffers a successful load of the file makes.
        largeCount = 0;
        Load(files.at(name));
        ASSERT_TRUE(messages.empty());
        const int large = largeCount;
        ASSERT_GT(large, 0);

        Load(files.at("first.bmp"));
        AddRows({{1, 2, 30, 40, 50}});
        const std::vector<std::uint8_t> shown = ViewBytes();
        const std::string caption = Caption();
        for (int k = 1; k <= large; ++k) {
            SCOPED_TRACE(k);
            messages.clear();
            largeCount = 0;
            failAt = k;
            Load(files.at(name));
            failAt = 0;
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].ToUtf8(),
                      files.at(name) + ": not enough memory for a picture of 600 x 400 pixels");
            EXPECT_EQ(WIDTH, 300);
            EXPECT_EQ(BUF->Width(), 300);
            EXPECT_EQ(Caption(), caption);
            EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"1", "2", "30", "40", "50"}}));
            EXPECT_EQ(ViewBytes(), shown);
        }
        // The previous picture still draws and saves.
        messages.clear();
        Form1->Rectangles1->Click();
        EXPECT_EQ(Form1->Image1->Bitmap().ScanLine(2)[3], 127); // the rectangle's grey, level 50
        Form1->SavePictureDialog1->FileName = files.uat("saved.zkr");
        Form1->Save1->Click();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(ReadZkrFile(files.uat("saved.zkr")).width, 300);
        Form1->Sourcerectangles1->Click();
    }
}

// The view of a new picture shows the picture's own bitmap, so its first redraw needs pixels of
// its own; where it cannot have them, the message names the picture and its size, the view stays
// as it was, and a later redraw draws.
TEST_F(EditorWindows, MemoryRunningOutDuringARedrawLeavesTheViewAsItWas) {
    WriteBmp(files.at("photo.bmp"), MakePhotoLike(600, 400, 2));
    WriteZkrFile(files.uat("regions.zkr"), 600, 400, 90, {{10, 10, 50, 50, 100}},
                 MakePhotoLike(600, 400, 3).ScanLine(0), 90);
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));

    // Each way a redraw comes: a Mode key, or a release of the mouse on the picture. Checked
    // before it: "Result" for a key, which then checks its own item (a key on the checked item
    // would take its check away and draw nothing), a drawing mode for the release.
    struct Trigger {
        const char* name;
        TMenuItem* modeBefore;
        std::function<void()> redraw;
    };
    const auto press = [](Qt::Key key) { return [key] { QTest::keyClick(Form1, key); }; };
    const Trigger triggers[] = {
        {"F5", Form1->Result1, press(Qt::Key_F5)},
        {"F6", Form1->Result1, press(Qt::Key_F6)},
        {"F7", Form1->Result1, press(Qt::Key_F7)},
        {"release", Form1->Rectangles1,
         [] {
             const QPoint at = Form1->Image1->mapTo(Form1, QPoint(5, 5));
             QTest::mousePress(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
             QTest::mouseRelease(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
         }},
    };
    for (const char* name : {"photo.bmp", "regions.zkr"}) {
        for (const Trigger& trigger : triggers) {
            SCOPED_TRACE(std::string(name) + " " + trigger.name);
            const auto prepare = [&] {
                if (!trigger.modeBefore->Checked()) trigger.modeBefore->Click();
            };
            const std::function<void()>& redraw = trigger.redraw;
            // A freshly loaded picture, whose view shares its bitmap.
            const auto loadAfresh = [&] {
                prepare();
                Load(files.at(name));
                AddRows({{1, 2, 30, 40, 50}});
                messages.clear();
            };
            loadAfresh();
            largeCount = 0;
            redraw();
            ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
            const int large = largeCount;
            ASSERT_GT(large, 0);
            const std::vector<std::uint8_t> drawn = ViewBytes();

            for (int k = 1; k <= large; ++k) {
                SCOPED_TRACE(k);
                loadAfresh();
                const std::vector<std::uint8_t> shown = ViewBytes();
                const std::vector<std::uint8_t> picture = BufBytes();
                largeCount = 0;
                failAt = k;
                redraw();
                failAt = 0;
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].ToUtf8(),
                          files.at(name) +
                              ": not enough memory to draw the view of a picture of 600 x 400 pixels");
                EXPECT_EQ(ViewBytes(), shown);
                EXPECT_EQ(BufBytes(), picture);
                // The next redraw, with the memory there, draws.
                messages.clear();
                prepare();
                redraw();
                EXPECT_TRUE(messages.empty());
                EXPECT_EQ(ViewBytes(), drawn);
            }
        }
    }
}
