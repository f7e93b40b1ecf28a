// TForm1's zoom and view modes: the View items (N5Click), the window's resizing (FormResize) and
// the drawing of the view for the Mode items (N7Click).
#include <new>
#include <span>

#include "common/zoom.h"
#include "editor/grey_map.h"
#include "editor/rect_table.h"
#include "editor/unit1.h"
#include "editor/unit2.h"
#include "editor/view_geometry.h"
#include "platform/core/picture_file.h"

void TForm1::N5Click(TObject*) {
    if (!LOADED) return;
    // The selection a held button was shaping goes: what that button does until its release
    // would write a rectangle nobody drew. A click's selection is still tiny: it goes with its
    // row here, as the release would have taken it. (A load hid the selection before, so its
    // rows stay as loaded.)
    if (mouseGesture_.End()) N8Click(this);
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
    bool drawn = false;
    try {
        const std::vector<ZKR_RECT>& rects = drawnRecords_.Records(Form2->Table(), kDensityDefaultDrawing);
        drawn = RenderView(mode, BUF->ScanLine(0), WIDTH, HEIGHT, Form2->TrackBar2->Position(), rects,
                           Image1->Bitmap());
    } catch (const std::bad_alloc&) {
        // The view takes pixels of its own whole or not at all, and the drawing makes its working
        // memory before it writes a pixel: the view stays as it was.
        ThrowNotEnoughMemory(pictureName_, "to draw the view of a picture", WIDTH, HEIGHT);
    }
    if (drawn) Image1->Changed();
}
