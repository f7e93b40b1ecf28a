/*
 * Defines the editor's shared globals and builds the main window. The constructor builds the menus
 * and controls, sizes and centres the window, then resets LOADED and SIGNAL, sets CurPath and
 * points zkr at one static codec. BuildMenus wires each menu item to a TForm1 handler, with the
 * zoom and mode groups sharing N5Click and N7Click. BuildControls puts the picture Image1 in a
 * scroll box with the overlay Shape1 above it. The accessors turn controls into values for the
 * handlers in other files.
 */
#include "editor/unit1.h"

#include <QGuiApplication>
#include <QScreen>

#include "editor/about.h"
#include "editor/file_rules.h"
#include "editor/unit2.h"
#include "platform/core/executable_path.h"
#include "platform/gui/application.h"
#include "platform/gui/program_picture.h"
#include "platform/gui/shell.h"
#include "zkr/zkr.h"

TForm1* Form1 = nullptr;
bool LOADED = false;
bool SIGNAL = false;
UnicodeString LANGUAGE;
UnicodeString CurPath;
int WIDTH = 0;
int HEIGHT = 0;
int X1 = 0;
int Y1 = 0;
int SX = 0;
int SY = 0;
std::shared_ptr<TBitmap> BUF;
// Null until the constructor points it at its static codec.
ZKR* zkr = nullptr;

TForm1::TForm1(QWidget* Owner) : TForm(Owner) {
    Form1 = this;
    SetCaption(kEditorCaption);
    setWindowIcon(ProgramWindowIcon());
    BuildMenus();
    BuildControls();
    SetClientSize(770, 532);
    OnResize = Handler(this, &TForm1::FormResize);
    OnKeyDown = KeyHandler(this, &TForm1::FormKeyDown);
    OnKeyPress = KeyPressHandler(this, &TForm1::FormKeyPress);
    // The layout is fitted to the client size set above once, directly, without waiting for a
    // resize.
    FormResize(this);
    // primaryScreen may be null, and then the window keeps its default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    // LOADED and SIGNAL are reset here as well, so the new window starts with no picture loaded.
    LOADED = false;
    SIGNAL = false;
    CurPath = ExtractFileDir(ExeName());
    // The codec keeps no state; the one object lives as long as the program.
    static ZKR codec;
    zkr = &codec;
}

void TForm1::BuildMenus() {
    MainMenu1 = std::make_unique<TMainMenu>();
    TMenu* File1 = MainMenu1->AddMenu(u"File");
    Open1 = File1->AddItem(u"Open", Handler(this, &TForm1::Open1Click));
    File1->AddSeparator();
    Save1 = File1->AddItem(u"Save", Handler(this, &TForm1::Save1Click));
    Saveas1 = File1->AddItem(u"Save as", Handler(this, &TForm1::Saveas1Click));
    File1->AddSeparator();
    Exit1 = File1->AddItem(u"Exit", Handler(this, &TForm1::Exit1Click));

    TMenu* View1 = MainMenu1->AddMenu(u"View");
    // The fifteen zoom items share one radio group, and all of them call N5Click.
    QActionGroup* zoom = View1->NewRadioGroup();
    const TNotifyEvent onZoom = Handler(this, &TForm1::N5Click);
    N51 = View1->AddRadioItem(zoom, u"5%", onZoom);
    N101 = View1->AddRadioItem(zoom, u"10%", onZoom);
    N201 = View1->AddRadioItem(zoom, u"20%", onZoom);
    N251 = View1->AddRadioItem(zoom, u"25%", onZoom);
    N331 = View1->AddRadioItem(zoom, u"33%", onZoom);
    N501 = View1->AddRadioItem(zoom, u"50%", onZoom);
    N671 = View1->AddRadioItem(zoom, u"67%", onZoom);
    N751 = View1->AddRadioItem(zoom, u"75%", onZoom);
    N1001 = View1->AddRadioItem(zoom, u"100%", onZoom);
    N1501 = View1->AddRadioItem(zoom, u"150%", onZoom);
    N2001 = View1->AddRadioItem(zoom, u"200%", onZoom);
    N3001 = View1->AddRadioItem(zoom, u"300%", onZoom);
    Fittowidth1 = View1->AddRadioItem(zoom, u"Fit to width", onZoom);
    Fittoheight1 = View1->AddRadioItem(zoom, u"Fit to height", onZoom);
    Fittowindow1 = View1->AddRadioItem(zoom, u"Fit to window", onZoom);
    Fittowindow1->SetChecked(true);

    TMenu* Mode1 = MainMenu1->AddMenu(u"Mode");
    QActionGroup* mode = Mode1->NewRadioGroup();
    const TNotifyEvent onMode = Handler(this, &TForm1::N7Click);
    Source1 = Mode1->AddRadioItem(mode, u"Source", onMode);
    Sourcerectangles1 = Mode1->AddRadioItem(mode, u"Source and rectangles", onMode);
    Rectangles1 = Mode1->AddRadioItem(mode, u"Rectangles", onMode);
    Result1 = Mode1->AddRadioItem(mode, u"Result", onMode);
    // F5 to F8 choose the modes in menu order, the same order ModeItems returns.
    Source1->SetShortCut(Qt::Key_F5);
    Sourcerectangles1->SetShortCut(Qt::Key_F6);
    Rectangles1->SetShortCut(Qt::Key_F7);
    Result1->SetShortCut(Qt::Key_F8);
    // Source and rectangles is the starting mode, just as Fit to window is the starting zoom.
    Sourcerectangles1->SetChecked(true);

    TMenu* Dialogs1 = MainMenu1->AddMenu(u"Dialogs");
    Showareas1 = Dialogs1->AddItem(u"Show areas", Handler(this, &TForm1::Showareas1Click));

    TMenu* Help1 = MainMenu1->AddMenu(u"Help");
    Context1 = Help1->AddItem(u"On-line help", Handler(this, &TForm1::Context1Click));
    Help1->AddSeparator();
    About1 = Help1->AddItem(u"About", Handler(this, &TForm1::About1Click));
    SetMainMenu(MainMenu1.get());

    PopupMenu1 = new TPopupMenu(u"", this);
    N4 = PopupMenu1->AddItem(u"Load", Handler(this, &TForm1::N4Click));
    // Zoom and Render carry the View and Mode handlers, so code that calls N5Click or N7Click runs
    // what a menu choice runs.
    N5 = PopupMenu1->AddItem(u"Zoom", onZoom);
    N6 = PopupMenu1->AddItem(u"Selection to row", Handler(this, &TForm1::N6Click));
    N7 = PopupMenu1->AddItem(u"Render", onMode);
    N8 = PopupMenu1->AddItem(u"Drop a tiny selection", Handler(this, &TForm1::N8Click));
    ReadIni1 = PopupMenu1->AddItem(u"Read ini", Handler(this, &TForm1::ReadIni1Click));
    Writeini1 = PopupMenu1->AddItem(u"Write ini", Handler(this, &TForm1::Writeini1Click));
}

void TForm1::BuildControls() {
    ScrollBox1 = new TScrollBox(Client(), 0, 0);
    ScrollBox1->resize(673, 465);
    Image1 = new TImage(ScrollBox1->Content());
    // Stretch scales the picture to whatever size Image1 is given.
    Image1->Stretch = true;
    Image1->move(0, 0);
    Image1->Mouse.OnMouseDown = MouseHandler(this, &TForm1::Image1MouseDown);
    Image1->Mouse.OnMouseMove = MouseMoveHandler(this, &TForm1::Image1MouseMove);
    Image1->Mouse.OnMouseUp = MouseHandler(this, &TForm1::Image1MouseUp);
    // Made after the picture, so it lies above it.
    Shape1 = new TShape(ScrollBox1);
    Shape1->Mouse.OnMouseDown = MouseHandler(this, &TForm1::Shape1MouseDown);
    Shape1->Mouse.OnMouseMove = MouseMoveHandler(this, &TForm1::Shape1MouseMove);
    Shape1->Mouse.OnMouseUp = MouseHandler(this, &TForm1::Shape1MouseUp);

    StatusBar1 = new TStatusBar(this, 19);
    // Four centred panels of width 130 and one left-justified panel of 50; ShowPictureFigures
    // writes panels 0 and 1.
    for (int i = 0; i < 4; ++i)
        StatusBar1->AddPanel(130, taCenter);
    StatusBar1->AddPanel(50, taLeftJustify);

    Memo1 = new TMemo(Client());
    OpenPictureDialog1 = std::make_unique<TOpenPictureDialog>(this);
    OpenPictureDialog1->Filter = kEditorOpenFilter;
    SavePictureDialog1 = std::make_unique<TSavePictureDialog>(this);
    SavePictureDialog1->Filter = kEditorSaveFilter;
}

// The order must match ZoomItem's, because CheckedZoomItem casts an index into this array to a
// ZoomItem.
std::array<TMenuItem*, 15> TForm1::ZoomItems() const {
    return {N51,   N101,  N201,  N251,  N331,        N501,         N671,        N751,
            N1001, N1501, N2001, N3001, Fittowidth1, Fittoheight1, Fittowindow1};
}

std::optional<ZoomItem> TForm1::CheckedZoomItem() const {
    const auto items = ZoomItems();
    // The first checked item in menu order is returned; if none is checked, the result is nullopt.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->Checked()) return static_cast<ZoomItem>(i);
    return std::nullopt;
}

ViewGeometry TForm1::View() const {
    return {Image1->PictureWidth(), Image1->PictureHeight(),    Image1->width(),
            Image1->height(),       ScrollBox1->HorzPosition(), ScrollBox1->VertPosition()};
}

Overlay TForm1::Selection() const {
    return {Shape1->Left(), Shape1->Top(), Shape1->Width(), Shape1->Height()};
}

void TForm1::PlaceSelection(const Overlay& overlay) {
    Shape1->SetBounds(overlay.left, overlay.top, overlay.width, overlay.height);
}

std::array<TMenuItem*, 4> TForm1::ModeItems() const {
    return {Source1, Sourcerectangles1, Rectangles1, Result1};
}

void TForm1::Showareas1Click(TObject*) {
    Form2->Show();
}

void TForm1::Exit1Click(TObject*) {
    Application->Terminate();
}

void TForm1::Context1Click(TObject*) {
    // Hands the on-line help address to the shell to open.
    ShellExecuteW(this, u"open", kEditorHelpAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

void TForm1::About1Click(TObject*) {
    AboutBox->ShowModal();
}

void TForm1::ReadIni1Click(TObject*) {}

void TForm1::Writeini1Click(TObject*) {}
