#pragma once
// Unit2: the parameters dialog TForm2: the rectangle table (the editor's only list of
// rectangles), the density, background and JPEG-quality sliders with their boxes, and MANUAL.

#include <memory>

#include "platform/core/string_grid.h"
#include "platform/gui/controls.h"
#include "platform/gui/form.h"
#include "platform/gui/menus.h"
#include "platform/gui/page_control.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/string_grid.h"
#include "platform/gui/track_bar.h"

class TForm2;

extern TForm2* Form2;
// True only while a handler of the dialog sets a slider itself: the density and background
// sliders' change handlers then do nothing.
extern bool MANUAL;

class TForm2 : public TForm {
public:
    explicit TForm2(QWidget* Owner);

    TStatusBar* StatusBar1;
    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet3;
    TStringGrid* StringGrid1;
    TTrackBar *TrackBar1, *TrackBar2, *TrackBar3;
    TEdit *Edit1, *Edit2, *Edit3;
    TLabel *Label1, *Label2;
    TPopupMenu* PopupMenu1;
    TMenuItem *Delete1, *Cleartable1;
    // Attached to no control: the program calls its handler directly.
    TPopupMenu* PopupMenu2;
    TMenuItem* Showstatus1;

    void Showstatus1Click(TObject* Sender);
    void Delete1Click(TObject* Sender);
    void Cleartable1Click(TObject* Sender);
    void StringGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void TrackBar1Change(TObject* Sender);
    void TrackBar2Change(TObject* Sender);
    void TrackBar3Change(TObject* Sender);
    void Edit1Exit(TObject* Sender);
    void Edit2Exit(TObject* Sender);
    void Edit3Exit(TObject* Sender);

    // The table's cells and current cell.
    TStringGridModel& Table() const;

private:
    // A box's text made a slider position, written back to the box and set on the slider.
    void TakeBoxValue(TEdit* box, TTrackBar* slider);
};
