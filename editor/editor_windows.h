#pragma once
// The editor's windows, made in one place so that the program, its tests and its benchmarks
// run the same windows.

class TApplication;

// Makes the main window (it becomes the main form), the parameters dialog and the about box, in
// that order. No application title is set.
void CreateEditorWindows(TApplication& application);
