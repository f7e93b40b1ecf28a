#pragma once
// TApplication: the program's application object. It owns the forms it creates (the first one
// is the main window), runs the message loop and, at the end, stops the worker threads before
// it destroys the forms, so that no thread reaches a window that is gone.

#include <QApplication>
#include <QLocale>
#include <memory>
#include <vector>

#include "platform/core/unicode_string.h"

class QTranslator;
class TForm;

class TApplication {
public:
    // Wraps the running QApplication, or creates one from the program's arguments.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize() {}
    bool MainFormOnTaskBar = false;

    // The program's title: the caption of its message boxes.
    void SetTitle(const UnicodeString& title);
    UnicodeString Title() const { return title_; }

    // The language of the texts Qt itself supplies (file dialogs, the buttons of message boxes,
    // context menus), whatever the user's locale. Until a program sets one they are English,
    // Qt's own.
    void SetQtTextsLanguage(QLocale::Language language);

    // Creates a form owned by the application and stores it in reference.
    template <class Form> void CreateForm(Form*& reference) {
        reference = new Form(nullptr);
        Adopt(reference);
    }
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

    // Shows the main window and runs the message loop until Terminate or the main window closes.
    void Run();
    // Ends the message loop (when it is running) or keeps it from starting.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Stops the worker threads, then destroys the forms, the last created first; each form's
    // OnDestroy runs just before it goes.
    void DestroyForms();

    // The standard exception display.
    void ShowException(const std::exception& error);

    UnicodeString ExeName() const;

private:
    void Adopt(TForm* form);
    void DropQtTranslation();

    std::unique_ptr<QApplication> ownApp_;
    std::unique_ptr<QTranslator> qtTranslator_;
    std::vector<TForm*> forms_;
    UnicodeString title_;
    bool terminated_ = false;
};

// The program's one application object (set while a TApplication exists).
extern TApplication* Application;

// The caption of the program's message boxes: the application's title, or without one the
// executable's name.
QString MessageBoxTitle();
