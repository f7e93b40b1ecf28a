#pragma once
// The window analyser as its main builds it, driven by a test: the application object, the
// seven windows and the worker thread (see WindowProgram); the settings file kept in the
// test's own folder.

#include <QCoreApplication>
#include <QElapsedTimer>

#include "gui_analyser/about.h"
#include "gui_analyser/analyser_windows.h"
#include "gui_analyser/unit1.h"
#include "gui_analyser/unit3.h"
#include "gui_analyser/unit4.h"
#include "gui_analyser/unit5.h"
#include "gui_analyser/unit6.h"
#include "gui_analyser/unit7.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_program.h"

class AnalyserWindows : public WindowProgram<CreateAnalyserWindows> {
protected:
    void StartProgram() override {
        WindowProgram::StartProgram();
        // The settings file is written where this test can see it, not beside the test program.
        CurPath = settings.upath();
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

    TempFolder settings;
    TempFolder pictures;
};
