#pragma once
// Unit1: the main window TForm1 and the globals it shares with the analysis thread and the
// other windows.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/core/unicode_string.h"
#include "platform/gui/chart.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "platform/gui/image.h"
#include "platform/gui/menus.h"
#include "platform/gui/status_bar.h"

class TForm1;

extern TForm1* Form1;
// A picture has been loaded (GUI thread only).
extern bool LOADED;
// Hand-over flag: raised by the loader when BUF holds a picture to measure (release), lowered
// by the analysis thread once its results are shown (release); both read it with acquire.
extern std::atomic<bool> SIGNAL;
extern UnicodeString LANGUAGE;
extern UnicodeString CurPath;
// The loaded picture: WIDTH x HEIGHT pixels of blue, green, red bytes, rows top to bottom.
// Written only while SIGNAL is lowered.
extern int WIDTH;
extern int HEIGHT;
extern std::unique_ptr<std::uint8_t[]> BUF;

// The address of the on-line help page.
inline constexpr const char16_t* kHelpPageAddress = u"https://orvik.example/help/Virelo/";
// The open-picture dialog's filter.
inline constexpr const char16_t* kPictureFilter =
    u"All (*.gif;*.png;*.jpg;*.jpeg;*.bmp)|*.gif;*.png;*.jpg;*.jpeg;*.bmp|GIF Image (*.gif)|*.gif|"
    u"Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
    u"Bitmaps (*.bmp)|*.bmp";

class TForm1 : public TForm {
public:
    explicit TForm1(QWidget* Owner);

    TChart* Chart1;
    TChart* Chart2;
    TChart* Chart3;
    TImage* Image1;
    TPanel* Panel1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TEdit* Edit1;
    TEdit* Edit2;
    TEdit* Edit3;
    TEdit* Edit4;
    TEdit* Edit5;
    TEdit* Edit6;
    TEdit* Edit7;
    TEdit* Edit8;
    TBevel* Bevel1;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    TStatusBar* StatusBar1;
    TMemo* Memo1;
    std::unique_ptr<TOpenPictureDialog> OpenPictureDialog1;
    std::unique_ptr<TMainMenu> MainMenu1;
    TMenuItem* N2;
    TMenuItem* N4;
    TMenuItem* N9;
    TMenuItem* N11;
    TPopupMenu* PopupMenu1;
    TMenuItem* N12;
    TMenuItem* Readini1;
    TMenuItem* Writeini1;

    // Picture loading and folder stepping.
    void N2Click(TObject* Sender);
    void N12Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    // The window itself.
    void FormResize(TObject* Sender);
    void Image1Click(TObject* Sender);
    void Chart1Click(TObject* Sender);
    void Chart2Click(TObject* Sender);
    void Chart3Click(TObject* Sender);
    void N4Click(TObject* Sender);
    void N9Click(TObject* Sender);
    void N11Click(TObject* Sender);
    // Settings file.
    void Readini1Click(TObject* Sender);
    void Writeini1Click(TObject* Sender);

    TEdit* ResultBox(int index) const; // Edit1 .. Edit8 by index 0 .. 7

private:
    void BuildControls();
    void BuildMenus();
    // Back (step -1) and Next (step +1).
    void StepInFolder(int step);
};
