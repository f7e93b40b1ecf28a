// Orvik_Virelo_Gui: the application object, its windows and the message loop.
#include "gui_analyser/about.h"
#include "gui_analyser/unit1.h"
#include "gui_analyser/unit3.h"
#include "gui_analyser/unit4.h"
#include "gui_analyser/unit5.h"
#include "gui_analyser/unit6.h"
#include "gui_analyser/unit7.h"
#include "platform/core/exception.h"
#include "platform/gui/application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->MainFormOnTaskBar = true;
        Application->SetTitle(u"Orvik Virelo Gui");
        Application->CreateForm(Form1);
        Application->CreateForm(Form3);
        Application->CreateForm(Form4);
        Application->CreateForm(Form5);
        Application->CreateForm(Form6);
        Application->CreateForm(AboutBox);
        Application->CreateForm(Form7);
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
