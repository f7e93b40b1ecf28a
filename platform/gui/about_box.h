#pragma once
// The about box of the window programs: a panel with the program's picture, its name and
// version, and an OK button (also Enter) that closes the box with the modal result OK. A
// dialog frame of 298 x 213 client pixels, not resizable, centred on the screen.

#include "platform/gui/controls.h"
#include "platform/gui/form.h"
#include "platform/gui/image.h"

class TAboutBoxForm : public TForm {
public:
    TAboutBoxForm(QWidget* owner, const UnicodeString& caption, const UnicodeString& productName,
                  const UnicodeString& version);

    TPanel* Panel1;
    TImage* ProgramIcon;
    TLabel* ProductName;
    TLabel* Version;
    TBitBtn* OKButton;
};
