#pragma once
// The window analyser as its main builds it, driven by a test: the application object, the
// seven windows and the worker thread; exception messages captured instead of message boxes;
// the settings file kept in the test's own folder.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "gui_analyser/about.h"
#include "gui_analyser/analyser_windows.h"
#include "gui_analyser/unit1.h"
#include "gui_analyser/unit3.h"
#include "gui_analyser/unit4.h"
#include "gui_analyser/unit5.h"
#include "gui_analyser/unit6.h"
#include "gui_analyser/unit7.h"
#include "platform/gui/application.h"
#include "tests/support/temp_folder.h"

class AnalyserWindows : public ::testing::Test {
protected:
    void SetUp() override {
        previousDisplay_ = SetExceptionDisplay([this](const UnicodeString& m) { messages.push_back(m); });
        StartProgram();
    }

    // What the start of the program does: the application object, the windows and the worker.
    void StartProgram() {
        int argc = 1;
        static char name[] = "Orvik_Virelo_Gui";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<TApplication>(argc, argv);
        CreateAnalyserWindows(*app_);
        // The settings file is written where this test can see it, not beside the test program.
        CurPath = settings.upath();
    }

    void TearDown() override {
        CloseProgram();
        SetExceptionDisplay(previousDisplay_);
    }

    // What the end of the program does: the worker stops, the windows go.
    void CloseProgram() {
        if (app_) app_.reset();
    }

    // Names the file as the dialog would and chooses "Загрузить картинку", whose handler is the loader.
    void Load(const UnicodeString& fileName) {
        Form1->OpenPictureDialog1->FileName = fileName;
        Form1->N12->Click();
    }

    // Lets the message loop run until the worker has shown its results.
    bool WaitForAnalysis() {
        QElapsedTimer timer;
        timer.start();
        while (SIGNAL.load(std::memory_order_acquire)) {
            if (timer.elapsed() > 20000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QCoreApplication::processEvents(); // the charts draw what the display added
        return true;
    }

    std::vector<UnicodeString> messages;
    TempFolder settings;
    TempFolder pictures;

private:
    std::unique_ptr<TApplication> app_;
    ExceptionDisplay previousDisplay_;
};
