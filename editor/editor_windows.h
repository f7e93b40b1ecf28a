#pragma once
// The language of Qt's own texts in the editor and the editor's windows, made in one place so
// that the program, its tests and its benchmarks run the same windows.

class TApplication;

// Has Qt's own texts speak English like the program's, then makes the main window (it becomes
// the main form), the parameters dialog and the about box, in that order. No application title
// is set.
void CreateEditorWindows(TApplication& application);
