#include "platform/gui/handler_guard.h"

#include <gtest/gtest.h>
#include <new>
#include <vector>

#include "platform/core/exception.h"
#include "platform/gui/controls.h"

namespace {

struct CapturedMessages {
    std::vector<UnicodeString> messages;
    ExceptionDisplay previous;
    CapturedMessages() {
        previous = SetExceptionDisplay([this](const UnicodeString& m) { messages.push_back(m); });
    }
    ~CapturedMessages() { SetExceptionDisplay(previous); }
};

} // namespace

TEST(HandlerGuard, AnEscapingExceptionIsShownAndTheCallerGoesOn) {
    CapturedMessages shown;
    bool after = false;
    RunGuarded([] { throw Exception("photo.bmp: RLE8 data runs past the last row"); });
    RunGuarded([] { throw std::bad_alloc(); });
    RunGuarded([] { throw 42; });
    after = true;
    ASSERT_EQ(shown.messages.size(), 3u);
    EXPECT_EQ(shown.messages[0], UnicodeString(u"photo.bmp: RLE8 data runs past the last row"));
    EXPECT_FALSE(shown.messages[1].IsEmpty());
    EXPECT_TRUE(shown.messages[2].IsEmpty());
    EXPECT_TRUE(after);
}

TEST(HandlerGuard, AButtonHandlerThatThrowsIsShownOnceAndTheButtonStillWorks) {
    CapturedMessages shown;
    TBitBtn button(nullptr, 0, 0, 10, 10, u"B");
    int runs = 0;
    button.OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, &button);
        if (++runs == 1) throw Exception("first click fails");
    };
    button.Click();
    button.Click();
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_EQ(shown.messages[0], UnicodeString(u"first click fails"));
}

TEST(HandlerGuard, AnUnboundEventDoesNothing) {
    CapturedMessages shown;
    FireEvent(TNotifyEvent(), nullptr);
    EXPECT_TRUE(shown.messages.empty());
}
