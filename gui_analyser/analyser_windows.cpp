/*
 * Names the application and sets the language of Qt's own texts before creating any window. It
 * then creates the main window and the other six in a fixed order.
 */
#include "gui_analyser/analyser_windows.h"

#include "gui_analyser/about.h"
#include "gui_analyser/unit1.h"
#include "gui_analyser/unit3.h"
#include "gui_analyser/unit4.h"
#include "gui_analyser/unit5.h"
#include "gui_analyser/unit6.h"
#include "gui_analyser/unit7.h"
#include "platform/gui/application.h"

void CreateAnalyserWindows(TApplication& application) {
    application.SetTitle(u"Orvik Virelo Gui");
    application.SetQtTextsLanguage(QLocale::Russian);
    application.CreateForm(Form1);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    application.CreateForm(Form5);
    application.CreateForm(Form6);
    application.CreateForm(AboutBox);
    application.CreateForm(Form7);
}
