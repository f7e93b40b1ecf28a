#pragma once
// A window program as its main builds it, driven by a test: the application object and the
// windows that the program's own CreateWindows makes; exception messages and the program's own
// messages captured instead of shown in blocking boxes. The program ends (its windows go) when
// the test ends, or earlier through CloseProgram (and may then be started again).

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/handler_guard.h"
#include "platform/gui/message_box.h"

template <void (*CreateWindows)(TApplication&)> class WindowProgram : public ::testing::Test {
protected:
    void SetUp() override {
        previousDisplay_ = SetExceptionDisplay([this](const UnicodeString& m) { messages.push_back(m); });
        previousMessageDisplay_ = SetMessageDisplay([this](const UnicodeString& m) { notes.push_back(m); });
        StartProgram();
    }

    // What the start of the program does: the application object and its windows. A test may
    // start the program again once it has closed it.
    virtual void StartProgram() {
        int argc = 1;
        static char name[] = "orvik_window_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<TApplication>(argc, argv);
        CreateWindows(*app_);
    }

    void TearDown() override {
        CloseProgram();
        SetMessageDisplay(previousMessageDisplay_);
        SetExceptionDisplay(previousDisplay_);
    }

    // What the end of the program does: the workers stop, the windows go.
    void CloseProgram() { app_.reset(); }

    // Exception messages, and the program's own messages (notes), in the order shown.
    std::vector<UnicodeString> messages;
    std::vector<UnicodeString> notes;

private:
    std::unique_ptr<TApplication> app_;
    ExceptionDisplay previousDisplay_;
    MessageDisplay previousMessageDisplay_;
};
