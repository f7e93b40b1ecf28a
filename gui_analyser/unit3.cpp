/*
 * Shows a copy of the main window's picture in a scroll box, sized by whichever of thirteen radio
 * zoom items is checked. N6Click copies the picture from Form1's image, and the loader calls it on
 * every load. Resizing goes through N5Click, which runs on a zoom choice, on the Refresh popup
 * item, after each copy and on every window resize. Fit to window is checked at start.
 */
#include "gui_analyser/unit3.h"

#include "gui_analyser/unit1.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* Owner) : TForm(Owner) {
    SetCaption(u"Изображение");
    MainMenu1 = std::make_unique<TMainMenu>();
    TMenu* N1 = MainMenu1->AddMenu(u"Масштаб");
    QActionGroup* zoom = N1->NewRadioGroup();
    const TNotifyEvent onZoom = Handler(this, &TForm3::N5Click);
    N101 = N1->AddRadioItem(zoom, u"10%", onZoom);
    N201 = N1->AddRadioItem(zoom, u"20%", onZoom);
    N251 = N1->AddRadioItem(zoom, u"25%", onZoom);
    N331 = N1->AddRadioItem(zoom, u"33%", onZoom);
    N501 = N1->AddRadioItem(zoom, u"50%", onZoom);
    N751 = N1->AddRadioItem(zoom, u"75%", onZoom);
    N1001 = N1->AddRadioItem(zoom, u"100%", onZoom);
    N1501 = N1->AddRadioItem(zoom, u"150%", onZoom);
    N2001 = N1->AddRadioItem(zoom, u"200%", onZoom);
    N3001 = N1->AddRadioItem(zoom, u"300%", onZoom);
    N2 = N1->AddRadioItem(zoom, u"По ширине", onZoom);
    N3 = N1->AddRadioItem(zoom, u"По высоте", onZoom);
    N4 = N1->AddRadioItem(zoom, u"Вписать", onZoom);
    N4->SetChecked(true);
    SetMainMenu(MainMenu1.get());

    PopupMenu1 = new TPopupMenu(u"", this);
    // Refresh shares the zoom handler, so it simply reapplies the checked zoom.
    N5 = PopupMenu1->AddItem(u"Обновить", onZoom);
    N6 = PopupMenu1->AddItem(u"Присвоить", Handler(this, &TForm3::N6Click));

    ScrollBox1 = new TScrollBox(Client(), 1, 1);
    Image1 = new TImage(ScrollBox1->Content());
    Image1->Proportional = true;
    Image1->Stretch = true;
    Image1->move(0, 0);
    StatusBar1 = new TStatusBar(this, 19);

    SetClientSize(635, 399);
    OnResize = Handler(this, &TForm3::FormResize);
    FormResize(this);
}

// Menu order must match kZoomOfItem, so that index i pairs each item with its zoom.
std::array<TMenuItem*, TForm3::kZoomItemCount> TForm3::ZoomItems() const {
    return {N101, N201, N251, N331, N501, N751, N1001, N1501, N2001, N3001, N2, N3, N4};
}

void TForm3::N5Click(TObject*) {
    if (!LOADED) return;
    // The size comes from the main window's picture, which has the same size as the copy once
    // N6Click has run.
    const int w = Form1->Image1->PictureWidth();
    const int h = Form1->Image1->PictureHeight();
    const auto items = ZoomItems();
    for (int i = 0; i < kZoomItemCount; ++i) {
        if (!items[static_cast<std::size_t>(i)]->Checked()) continue;
        const ZoomSize size = ZoomedSize(kZoomOfItem[static_cast<std::size_t>(i)], w, h, ScrollBox1->width(),
                                         ScrollBox1->height());
        Image1->resize(size.width, Image1->height());
        Image1->resize(Image1->width(), size.height);
        return;
    }
    // No item checked (the checked one was chosen again): the picture keeps its size.
}

void TForm3::FormResize(TObject*) {
    // The scroll box fills the client area above the status bar. The image first fills the scroll
    // box, then N5Click applies the zoom.
    const ZoomSize box = PictureBoxSize(ClientWidth(), ClientHeight());
    ScrollBox1->resize(box.width, box.height);
    Image1->resize(ScrollBox1->ClientWidth(), ScrollBox1->ClientHeight());
    N5Click(this);
}

void TForm3::N6Click(TObject*) {
    Image1->Assign(*Form1->Image1);
    N5Click(this);
}
