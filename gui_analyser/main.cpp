// Orvik_Virelo_Gui: the application object, its windows and the message loop.
#include "gui_analyser/analyser_windows.h"
#include "platform/core/exception.h"
#include "platform/gui/application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->MainFormOnTaskBar = true;
        CreateAnalyserWindows(application);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    // The worker stops first, then the windows go (the main window writes the settings file).
    Application->DestroyForms();
    return 0;
}
