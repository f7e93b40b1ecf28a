/*
 * Checks that RunGuarded and button click handlers catch what a handler throws, pass its message
 * to the installed exception display, and let the caller go on. CapturedMessages swaps in a
 * display that records messages for one test, then puts the previous display back.
 */
#include "platform/gui/handler_guard.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/core/exception.h"
#include "platform/gui/controls.h"

namespace {

struct CapturedMessages {
    std::vector<UnicodeString> messages;
    ExceptionDisplay previous;
    CapturedMessages() {
        // SetExceptionDisplay returns the display it replaces. Keeping that display lets the
        // destructor restore it, so later tests are unaffected.
        previous = SetExceptionDisplay([this](const UnicodeString& m) { messages.push_back(m); });
    }
    ~CapturedMessages() { SetExceptionDisplay(previous); }
};

} // namespace

TEST(HandlerGuard, AnEscapingExceptionIsShownAndTheCallerGoesOn) {
    CapturedMessages shown;
    bool after = false;
    RunGuarded([] { throw Exception("photo.bmp: RLE8 data runs past the last row"); });
    // A thrown value that is not an exception class still reaches the display, with an empty
    // message.
    RunGuarded([] { throw 42; });
    // For a standard exception, the message is its what() text.
    RunGuarded([] { throw std::invalid_argument("stoi"); });
    after = true;
    ASSERT_EQ(shown.messages.size(), 3u);
    EXPECT_EQ(shown.messages[0], UnicodeString(u"photo.bmp: RLE8 data runs past the last row"));
    EXPECT_TRUE(shown.messages[1].IsEmpty());
    EXPECT_EQ(shown.messages[2], UnicodeString(u"stoi"));
    EXPECT_TRUE(after);
}

// Memory running out where no handler said what it was doing ends as a sentence of the system's,
// never as the library's "std::bad_alloc".
TEST(HandlerGuard, MemoryRunningOutShowsTheSystemsOwnSentence) {
    CapturedMessages shown;
    RunGuarded([] { throw std::bad_alloc(); });
    RunGuarded([] { throw std::bad_array_new_length(); });
    const UnicodeString sentence(u"There is not enough memory to do this.");
    EXPECT_EQ(shown.messages, (std::vector<UnicodeString>{sentence, sentence}));
    // ExceptionMessage yields the same sentence directly, without going through the display.
    EXPECT_EQ(ExceptionMessage(std::bad_alloc()), sentence);
}

TEST(HandlerGuard, AButtonHandlerThatThrowsIsShownOnceAndTheButtonStillWorks) {
    CapturedMessages shown;
    TBitBtn button(nullptr, 0, 0, 10, 10, u"B");
    int runs = 0;
    // The handler receives the button itself as sender. Only the first click throws, so a second
    // run proves the button still works after a caught exception.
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
    // A default-constructed TNotifyEvent has no target, and firing it must not produce a message.
    FireEvent(TNotifyEvent(), nullptr);
    EXPECT_TRUE(shown.messages.empty());
}
