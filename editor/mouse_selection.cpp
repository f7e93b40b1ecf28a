// TForm1's selection with the mouse: the overlay written into the current row (N6Click), tiny
// selections dropped (N8Click), and the picture's and the overlay's mouse handlers.
//
// Each handler picks its branch by the button bits of the shift state, the right button before
// the middle before the left. Presses and moves change the overlay and the table at once; the
// picture is drawn again only on a release and on a right press on the overlay, so a move costs
// the overlay's own repaint, never a render of the picture. A gesture that a load or a zoom ended
// (mouseGesture_) changes nothing more; its release only draws. What that release would have
// dropped (a click's tiny selection) the zoom drops itself.
#include "editor/rect_table.h"
#include "editor/selection_rules.h"
#include "editor/unit1.h"
#include "editor/unit2.h"
#include "editor/view_geometry.h"

namespace {

int ButtonsHeld(TShiftState shift) {
    return int{shift.Contains(ssLeft)} + int{shift.Contains(ssRight)} + int{shift.Contains(ssMiddle)};
}

} // namespace

void TForm1::N6Click(TObject*) {
    TStringGridModel& table = Form2->Table();
    ZKR_RECT row = OverlayToPicture(View(), Selection());
    row.density = Form2->TrackBar1->Position();
    WriteRectRow(table, table.Row(), row);
}

void TForm1::N8Click(TObject*) {
    if (!Shape1->Visible() || !IsTinySelection(Selection())) return;
    Shape1->Hide();
    // The selection's own row goes: the current row, which after a press on the picture is the
    // last one. (A selection made tiny by a right press or by keys may belong to an earlier row;
    // removing the last row then would drop a rectangle nobody touched.)
    DeleteCurrentRect(Form2->Table());
    Form2->Showstatus1Click(this);
}

void TForm1::ShowCursor(int viewX, int viewY) {
    const PicturePoint at = ViewToPicture(View(), viewX, viewY);
    StatusBar1->SetPanelText(2, u"Cursor: " + UnicodeString::FromInt(at.x) + u"," +
                                    UnicodeString::FromInt(at.y));
}

void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
    mouseGesture_.Press(ButtonsHeld(Shift), GestureStart::Picture);
    if (!LOADED) return;
    const ViewGeometry view = View();
    if (Shift.Contains(ssRight)) {
        // Stretch from the overlay's top-left corner to the pressed pixel; the release draws.
        if (!Shape1->Visible()) return;
        PlaceSelection(StretchFromPicture(Selection(), view.hp, view.vp, X, Y));
        N6Click(this);
        return;
    }
    if (Shift.Contains(ssMiddle)) return;

    // A new rectangle on the pressed pixel; its first move makes it a rubber band, and a release
    // without a move drops it again (N8Click).
    TStringGridModel& table = Form2->Table();
    const int row = RowForNewRect(table);
    WriteRectRow(table, row, {X, Y, 1, 1, Form2->TrackBar1->Position()});
    table.SetRow(table.RowCount() - 1);
    table.SetCol(kRectDensity);
    Form2->Showstatus1Click(this);
    // The row's selection placed it; the pressed point in client pixels replaces that.
    PlaceSelection(OverlayAtPress(view.hp, view.vp, X, Y));
    Shape1->Show();
}

void TForm1::Image1MouseMove(TObject*, TShiftState Shift, int X, int Y) {
    const bool edits = mouseGesture_.Move(ButtonsHeld(Shift));
    if (!LOADED) return;
    ShowCursor(X, Y);
    // After a zoom the band would go on from the reset overlay's corner; after a load, into the
    // other picture's table.
    if (!Shift.Contains(ssLeft) || !edits) return;
    const ViewGeometry view = View();
    PlaceSelection(RubberBand(Selection(), view.hp, view.vp, X, Y));
    N6Click(this);
}

void TForm1::Image1MouseUp(TObject*, TMouseButton, TShiftState Shift, int, int) {
    if (mouseGesture_.Release(ButtonsHeld(Shift))) N8Click(this);
    N7Click(this);
}

void TForm1::Shape1MouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
    mouseGesture_.Press(ButtonsHeld(Shift), GestureStart::Selection);
    if (!LOADED) return;
    const bool shown = Shape1->Visible();
    if (Shift.Contains(ssRight) && shown) {
        PlaceSelection(ShrinkOnOverlay(Selection(), X, Y));
        N6Click(this);
        N7Click(this);
    } else if (Shift.Contains(ssMiddle) && shown) {
        Form2->Delete1Click(this);
    } else {
        SX = X;
        SY = Y;
    }
}

void TForm1::Shape1MouseMove(TObject*, TShiftState Shift, int X, int Y) {
    // A hidden overlay is no selection. A press on it still holds the pointer after a middle
    // press deleted its rectangle; its moves would write the hidden overlay into whatever row is
    // current then.
    const bool edits = mouseGesture_.Move(ButtonsHeld(Shift));
    if (!LOADED || !Shape1->Visible() || !edits) return;
    const ViewGeometry view = View();
    const Overlay before = Selection();
    if (Shift.Contains(ssLeft))
        PlaceSelection(DragOverlay(before, X, Y, SX, SY, -view.hp, -view.vp, view.iw, view.ih));
    // The panel reads the same over the overlay as over the picture beside it.
    ShowCursor(X + before.left + view.hp, Y + before.top + view.vp);
    N6Click(this);
}

void TForm1::Shape1MouseUp(TObject*, TMouseButton, TShiftState Shift, int, int) {
    mouseGesture_.Release(ButtonsHeld(Shift));
    N7Click(this);
}
