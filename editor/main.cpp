// Orvik_Palvex: the application object, the editor's windows and the message loop.
#include "editor/editor_windows.h"
#include "platform/core/exception.h"
#include "platform/gui/application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->MainFormOnTaskBar = true;
        CreateEditorWindows(application);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
