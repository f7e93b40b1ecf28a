#pragma once
// ABOUT: the about box, shown modally from the help menu.

#include "platform/gui/about_box.h"

class TAboutBox : public TAboutBoxForm {
public:
    explicit TAboutBox(QWidget* Owner);
};

extern TAboutBox* AboutBox;
