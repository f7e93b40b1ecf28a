// The editor when memory runs out during a load: this program's allocation functions count the
// large allocations and can make any one of them fail, so a load meets the failure at each
// place where it makes a large buffer in turn.
#include <atomic>
#include <cstdlib>
#include <new>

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
            EXPECT_EQ(messages.size(), 1u);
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
