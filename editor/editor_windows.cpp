/*
 * Order matters: the form created first, Form1, becomes the main form, so the dialogs come after
 * it.
 */
#include "editor/editor_windows.h"

#include "editor/about.h"
#include "editor/unit1.h"
#include "editor/unit2.h"
#include "platform/gui/application.h"

void CreateEditorWindows(TApplication& application) {
    application.SetQtTextsLanguage(QLocale::English);
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(AboutBox);
}
