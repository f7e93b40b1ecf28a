#pragma once
// Unit3: the picture window TForm3, the loaded picture in a scroll box under a zoom menu.

#include <array>
#include <memory>

#include "common/zoom.h"
#include "platform/gui/form.h"
#include "platform/gui/image.h"
#include "platform/gui/menus.h"
#include "platform/gui/scroll_box.h"
#include "platform/gui/status_bar.h"

class TForm3 : public TForm {
public:
    explicit TForm3(QWidget* Owner);

    TScrollBox* ScrollBox1;
    TImage* Image1;
    TStatusBar* StatusBar1;
    std::unique_ptr<TMainMenu> MainMenu1;
    TMenuItem *N101, *N201, *N251, *N331, *N501, *N751, *N1001, *N1501, *N2001, *N3001, *N2, *N3, *N4;
    TPopupMenu* PopupMenu1;
    TMenuItem* N5;
    TMenuItem* N6;

    void N5Click(TObject* Sender);
    void FormResize(TObject* Sender);
    void N6Click(TObject* Sender);

    // The thirteen zoom items in menu order, and the zoom each one applies.
    static constexpr int kZoomItemCount = 13;
    std::array<TMenuItem*, kZoomItemCount> ZoomItems() const;
    static constexpr std::array<ZoomItem, kZoomItemCount> kZoomOfItem = {
        ZoomItem::P10,      ZoomItem::P20,       ZoomItem::P25,      ZoomItem::P33,  ZoomItem::P50,
        ZoomItem::P75,      ZoomItem::P100,      ZoomItem::P150,     ZoomItem::P200, ZoomItem::P300,
        ZoomItem::FitWidth, ZoomItem::FitHeight, ZoomItem::FitWindow};
};

extern TForm3* Form3;
