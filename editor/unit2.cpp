/*
 * Builds the parameters dialog TForm2. It holds a rectangle table with a density slider and box,
 * and slider-and-box pairs for background quality and JPEG quality, each slider ranging over
 * 1..100. Selecting a table row loads its density into TrackBar1 and places Form1's overlay over
 * that rectangle. Moving TrackBar1 or leaving Edit1 writes the density back into the current row.
 * The handlers reach into Form1, and several of them do nothing until LOADED is set.
 */
#include "editor/unit2.h"

#include <algorithm>

#include "editor/key_rules.h"
#include "editor/rect_table.h"
#include "editor/unit1.h"
#include "editor/view_geometry.h"

TForm2* Form2 = nullptr;
// True only while this file's code sets a slider, so that TrackBar1Change and TrackBar2Change
// return without echoing the value.
bool MANUAL = false;

namespace {

// A slider of 1..100 at position, placed at left, top with width x height.
TTrackBar* NewSlider(QWidget* parent, int left, int top, int width, int height, int position) {
    auto* slider = new TTrackBar(parent, left, top, width, height);
    slider->SetRange(1, 100);
    slider->SetPosition(position);
    return slider;
}

} // namespace

TForm2::TForm2(QWidget* Owner) : TForm(Owner) {
    Form2 = this;
    // A dialog of the main window: it stays in front of it, also while the main window is active.
    if (Form1) {
        setParent(Form1, Qt::Dialog);
    } else {
        setWindowFlags(Qt::Dialog);
    }
    SetCaption(u"Parameters");

    StatusBar1 = new TStatusBar(this, 19);
    StatusBar1->AddPanel(100, taLeftJustify);
    PageControl1 = new TPageControl(Client(), 0, 0, 249, 417);
    TabSheet1 = PageControl1->AddSheet(u"Areas");
    TabSheet2 = PageControl1->AddSheet(u"Background");
    TabSheet3 = PageControl1->AddSheet(u"Save settings");

    // The table starts empty: the header and one blank row.
    StringGrid1 = new TStringGrid(TabSheet1, 3, 3, 233, 342, NewRectGrid());
    StringGrid1->SetDefaultColWidth(40);
    StringGrid1->SetDefaultRowHeight(18);
    TrackBar1 = NewSlider(TabSheet1, 0, 351, 183, 34, 100);
    TrackBar1->SetHint(u"Density value");
    Edit1 = new TEdit(TabSheet1, 185, 355, 50, 21);

    Label1 = new TLabel(TabSheet2, 10, 16, u"Background quality");
    TrackBar2 = NewSlider(TabSheet2, 3, 35, 166, 41, 90);
    Edit2 = new TEdit(TabSheet2, 175, 38, 50, 21);

    Label2 = new TLabel(TabSheet3, 10, 16, u"JPEG quality");
    TrackBar3 = NewSlider(TabSheet3, 3, 35, 166, 41, 90);
    Edit3 = new TEdit(TabSheet3, 175, 38, 50, 21);

    PopupMenu1 = new TPopupMenu(u"", this);
    Delete1 = PopupMenu1->AddItem(u"Delete", Handler(this, &TForm2::Delete1Click));
    PopupMenu1->AddSeparator();
    Cleartable1 = PopupMenu1->AddItem(u"Clear table", Handler(this, &TForm2::Cleartable1Click));
    StringGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = new TPopupMenu(u"", this);
    Showstatus1 = PopupMenu2->AddItem(u"Show status", Handler(this, &TForm2::Showstatus1Click));

    // Bound once the sliders stand at their first positions.
    Table().OnSelectCell = [this](int col, int row, bool& canSelect) {
        RunGuarded([&] { StringGrid1SelectCell(StringGrid1, col, row, canSelect); });
    };
    TrackBar1->OnChange = Handler(this, &TForm2::TrackBar1Change);
    TrackBar2->OnChange = Handler(this, &TForm2::TrackBar2Change);
    TrackBar3->OnChange = Handler(this, &TForm2::TrackBar3Change);
    Edit1->OnExit = Handler(this, &TForm2::Edit1Exit);
    Edit2->OnExit = Handler(this, &TForm2::Edit2Exit);
    Edit3->OnExit = Handler(this, &TForm2::Edit3Exit);

    SetClientSize(252, 441);
    setFixedSize(size());
    // Centred over the main window.
    if (Form1) move(Form1->geometry().center() - rect().center());

    // The boxes start with the sliders' first positions: 100, 90 and 90.
    MANUAL = false;
    Edit1->SetText(UnicodeString::FromInt(TrackBar1->Position()));
    Edit2->SetText(UnicodeString::FromInt(TrackBar2->Position()));
    Edit3->SetText(UnicodeString::FromInt(TrackBar3->Position()));
}

TStringGridModel& TForm2::Table() const {
    return StringGrid1->Model();
}

void TForm2::Showstatus1Click(TObject*) {
    // The count comes from RectItemCount, so an empty table shows 0 rather than 1.
    StatusBar1->SetPanelText(0, u"Items: " + UnicodeString::FromInt(RectItemCount(Table())));
}

void TForm2::Delete1Click(TObject*) {
    // The overlay may show the rectangle being removed, so it is hidden first.
    Form1->Shape1->Hide();
    DeleteCurrentRect(Table());
    Showstatus1Click(this);
}

void TForm2::Cleartable1Click(TObject*) {
    ClearRects(Table());
    Showstatus1Click(this);
    Form1->Shape1->Hide();
}

void TForm2::StringGrid1SelectCell(TObject*, int, int ARow, bool&) {
    if (!LOADED) return;
    // Empty cells read as 0 for the coordinates and 100 for the density.
    const ZKR_RECT row = ReadRectRow(Table(), ARow, kDensityDefaultSelecting);
    MANUAL = true;
    // The slider can hold only 1..100, so a density of 250 shows as 100 and 0 shows as 1. MANUAL
    // keeps TrackBar1Change from writing that clamped value back, so the cell keeps its text.
    TrackBar1->SetPosition(std::clamp(row.density, 1, 100));
    Edit1->SetText(UnicodeString::FromInt(TrackBar1->Position()));
    MANUAL = false;

    Form1->Shape1->Show();
    // The row's picture rectangle is converted into the overlay's place using the view's current
    // sizes and scroll positions.
    Form1->PlaceSelection(PictureToOverlay(Form1->View(), row));
}

void TForm2::TrackBar1Change(TObject*) {
    if (!LOADED || MANUAL) return;
    Edit1->SetText(UnicodeString::FromInt(TrackBar1->Position()));
    WriteRectDensity(Table(), Table().Row(), TrackBar1->Position());
}

void TForm2::TrackBar2Change(TObject*) {
    if (!LOADED || MANUAL) return;
    Edit2->SetText(UnicodeString::FromInt(TrackBar2->Position()));
}

// With no LOADED or MANUAL check, the JPEG quality box always follows its slider.
void TForm2::TrackBar3Change(TObject*) {
    Edit3->SetText(UnicodeString::FromInt(TrackBar3->Position()));
}

void TForm2::TakeBoxValue(TEdit* box, TTrackBar* slider) {
    const int value = BoxValue(box->Text());
    box->SetText(UnicodeString::FromInt(value));
    // MANUAL stops the slider's change handler on this set; Edit1Exit writes the density itself
    // afterwards.
    MANUAL = true;
    slider->SetPosition(value);
    MANUAL = false;
}

void TForm2::Edit1Exit(TObject*) {
    TakeBoxValue(Edit1, TrackBar1);
    // The row takes the slider's position rather than the box's text, so it gets exactly the value
    // the slider accepted.
    WriteRectDensity(Table(), Table().Row(), TrackBar1->Position());
}

void TForm2::Edit2Exit(TObject*) {
    TakeBoxValue(Edit2, TrackBar2);
}

void TForm2::Edit3Exit(TObject*) {
    TakeBoxValue(Edit3, TrackBar3);
}
