#pragma once
// ABOUT: the about box, shown modally from the help menu.

#include "platform/gui/controls.h"
#include "platform/gui/form.h"
#include "platform/gui/image.h"

class TAboutBox : public TForm {
public:
    explicit TAboutBox(QWidget* Owner);

    TPanel* Panel1;
    TImage* ProgramIcon;
    TLabel* ProductName;
    TLabel* Version;
    TBitBtn* OKButton;
};

extern TAboutBox* AboutBox;
