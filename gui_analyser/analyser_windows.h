#pragma once
// The window analyser's title and windows, made in one place so that the program, its tests
// and its benchmark run the same windows.

class TApplication;

// Names the application and makes the seven windows, the main window first (it becomes the
// main form) and the others in the order the program has always made them.
void CreateAnalyserWindows(TApplication& application);
