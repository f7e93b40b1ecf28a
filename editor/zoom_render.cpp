// TForm1's zoom and view modes: the View items (N5Click), the window's resizing (FormResize) and
// the drawing of the view for the Mode items (N7Click).
#include <span>

#include "common/zoom.h"
#include "editor/grey_map.h"
#include "editor/rect_table.h"
#include "editor/unit1.h"
#include "editor/unit2.h"
#include "editor/view_geometry.h"

void TForm1::N5Click(TObject*) {
    if (!LOADED) return;
    // The selection a held button was shaping goes: what that button does until its release
    // would write a rectangle nobody drew.
    mouseGesture_.End();
    Shape1->Hide();
    Shape1->SetLeft(0);
    Shape1->SetTop(0);
    Shape1->SetWidth(1);
    Shape1->SetHeight(1);

    const int bw = Image1->PictureWidth();
    const int bh = Image1->PictureHeight();
    // With no View item checked (the checked one chosen again) the picture keeps its size.
    ZoomSize size{Image1->width(), Image1->height()};
    if (const std::optional<ZoomItem> item = CheckedZoomItem())
        size = ZoomedSize(*item, bw, bh, ScrollBox1->width(), ScrollBox1->height());
    Image1->resize(size.width, Image1->height());
    Image1->resize(Image1->width(), size.height);
    StatusBar1->SetPanelText(3, u"Scale:" + UnicodeString::FromInt(ScalePercent(Image1->width(), bw)) + u"%");
}

void TForm1::FormResize(TObject*) {
    const ZoomSize box = PictureBoxSize(ClientWidth(), ClientHeight());
    ScrollBox1->resize(box.width, box.height);
    Image1->resize(ScrollBox1->ClientWidth(), ScrollBox1->ClientHeight());
    N5Click(this);
}

void TForm1::N7Click(TObject*) {
    if (!LOADED) return;
    // No Mode item checked draws nothing, as "Result" does.
    ViewMode mode = ViewMode::Result;
    const auto items = ModeItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->Checked()) mode = static_cast<ViewMode>(i);
    }
    if (mode == ViewMode::Result) return;
    const std::vector<ZKR_RECT> rects = RectRecords(Form2->Table(), kDensityDefaultDrawing);
    if (RenderView(mode, BUF->ScanLine(0), WIDTH, HEIGHT, Form2->TrackBar2->Position(), rects,
                   Image1->Bitmap())) {
        Image1->Changed();
    }
}
