#pragma once
// The window analyser's title, the language of Qt's own texts and the windows, made in one
// place so that the program, its tests and its benchmark run the same windows.

class TApplication;

// Names the application, has Qt's own texts speak Russian like the program's, and makes the
// seven windows, the main window first (it becomes the main form) and the others in the order
// the program has always made them.
void CreateAnalyserWindows(TApplication& application);
