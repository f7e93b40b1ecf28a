#pragma once
// Unit1: the editor's main window TForm1 and the globals every part of the editor shares.
// The window's handlers live in files of their own, by what they do: unit1.cpp (layout, menus
// and the plain commands), open_save.cpp, zoom_render.cpp, mouse_selection.cpp, keyboard.cpp.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/zoom.h"
#include "editor/mouse_gesture.h"
#include "editor/rect_table.h"
#include "editor/view_geometry.h"
#include "platform/core/unicode_string.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "platform/gui/image.h"
#include "platform/gui/input_events.h"
#include "platform/gui/menus.h"
#include "platform/gui/scroll_box.h"
#include "platform/gui/shape.h"
#include "platform/gui/status_bar.h"

class TForm1;
class ZKR;

extern TForm1* Form1;
// A picture is in BUF: false until the first successful load, then true for good.
extern bool LOADED;
extern bool SIGNAL;            // kept as designed; nothing reads it
extern UnicodeString LANGUAGE; // kept as designed; stays empty
// The folder of the running executable, without a trailing "/".
extern UnicodeString CurPath;
extern int WIDTH;
extern int HEIGHT;
extern int X1;
extern int Y1;
// Where the left button took hold of the selection overlay, in the overlay's own pixels.
extern int SX;
extern int SY;
// The loaded picture, WIDTH x HEIGHT pixels of blue, green, red bytes, rows top to bottom
// without padding (BUF->ScanLine(0) is its first byte). The view shows this very bitmap until it
// is first drawn (the view then takes pixels of its own), so a load copies nothing; BUF itself is
// never written.
extern std::shared_ptr<TBitmap> BUF;
extern ZKR* zkr;

// The address of the on-line help page.
inline constexpr const char16_t* kEditorHelpAddress = u"https://orvik.example/help/Palvex/";
// The open- and save-picture dialogs' filters.
inline constexpr const char16_t* kEditorOpenFilter =
    u"All (*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.zkr)|*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.zkr|GIF Image "
    u"(*.gif)|*.gif|"
    u"Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
    u"Bitmaps (*.bmp)|*.bmp|Palvex (*.zkr)|*.zkr";
inline constexpr const char16_t* kEditorSaveFilter = u"Palvex (*.zkr)|*.zkr";

class TForm1 : public TForm {
public:
    explicit TForm1(QWidget* Owner);

    TScrollBox* ScrollBox1;
    TImage* Image1;
    TShape* Shape1;
    TStatusBar* StatusBar1;
    TMemo* Memo1;
    std::unique_ptr<TOpenPictureDialog> OpenPictureDialog1;
    std::unique_ptr<TSavePictureDialog> SavePictureDialog1;

    std::unique_ptr<TMainMenu> MainMenu1;
    TMenuItem *Open1, *Save1, *Saveas1, *Exit1;
    TMenuItem *N51, *N101, *N201, *N251, *N331, *N501, *N671, *N751, *N1001, *N1501, *N2001, *N3001;
    TMenuItem *Fittowidth1, *Fittoheight1, *Fittowindow1;
    TMenuItem *Source1, *Sourcerectangles1, *Rectangles1, *Result1;
    TMenuItem* Showareas1;
    TMenuItem *Context1, *About1;
    // Attached to no control: its items only carry handlers that code calls.
    TPopupMenu* PopupMenu1;
    TMenuItem *N4, *N5, *N6, *N7, *N8, *ReadIni1, *Writeini1;

    // Commands (unit1.cpp).
    void Showareas1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void Context1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void ReadIni1Click(TObject* Sender);
    void Writeini1Click(TObject* Sender);
    // Opening and saving (open_save.cpp).
    void N4Click(TObject* Sender);
    void Open1Click(TObject* Sender);
    void Save1Click(TObject* Sender);
    void Saveas1Click(TObject* Sender);
    // Zoom and view modes (zoom_render.cpp).
    void N5Click(TObject* Sender);
    void FormResize(TObject* Sender);
    void N7Click(TObject* Sender);
    // The selection with the mouse (mouse_selection.cpp).
    void N6Click(TObject* Sender);
    void N8Click(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Shape1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // Keys (keyboard.cpp).
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, char16_t& Key);

    // The view's sizes and scroll positions, for converting between view and picture pixels.
    ViewGeometry View() const;
    // The selection overlay Shape1 as a value, and placed from one.
    Overlay Selection() const;
    void PlaceSelection(const Overlay& overlay);

    // The fifteen View items and the four Mode items, in menu order.
    std::array<TMenuItem*, 15> ZoomItems() const;
    std::array<TMenuItem*, 4> ModeItems() const;
    // The checked View item, if any (choosing the checked one again unchecks it).
    std::optional<ZoomItem> CheckedZoomItem() const;

private:
    void BuildMenus();
    void BuildControls();
    // The loader's two kinds of file: each reads and checks the whole file, then takes it over.
    void TakePicture(const UnicodeString& fileName);
    void TakeZkrFile(const UnicodeString& fileName);
    // The size and colour-count panels for the picture in BUF.
    void ShowPictureFigures(int colours);
    // The "Cursor: " panel for a pointer at view (x, y).
    void ShowCursor(int viewX, int viewY);
    // Space (+1) and Backspace (-1): the next or previous picture of the current one's folder;
    // nothing when the current file is not in the folder's list.
    void StepInFolder(int step);
    // Numpad + (+1) and Numpad - (-1): the next zoom preset, then the zoom applied.
    void StepZoom(int step);

    // The file the caption names (the one last opened or saved), for messages about the picture.
    UnicodeString pictureName_;

    // The table's rows as the last redraw read them.
    RectRecordsCache drawnRecords_;

    // The mouse gesture on Image1 or Shape1 in progress. N5Click, which every zoom and every load
    // runs, ends it.
    MouseGesture mouseGesture_;
};
