/*
 * The about box with a Russian caption, the program's name and its version line.
 */
#include "gui_analyser/about.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* Owner) : TAboutBoxForm(Owner, u"О программе", u"Orvik Virelo", u"Версия 1.0") {}
