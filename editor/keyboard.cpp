// TForm1's keys: scrolling, the selection's key edits, the zoom keys and folder stepping
// (FormKeyDown), and the digit densities (FormKeyPress). Neither acts before the first load.
#include <optional>

#include "common/folder_listings.h"
#include "common/picture_helpers.h"
#include "common/picture_list_step.h"
#include "editor/key_rules.h"
#include "editor/rect_table.h"
#include "editor/unit1.h"
#include "editor/unit2.h"
#include "editor/view_geometry.h"

namespace {

std::optional<ArrowKey> ArrowOf(WORD key) {
    switch (key) {
    case VK_LEFT:
        return ArrowKey::Left;
    case VK_UP:
        return ArrowKey::Up;
    case VK_RIGHT:
        return ArrowKey::Right;
    case VK_DOWN:
        return ArrowKey::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    if (!LOADED) return;
    if (Key == VK_MULTIPLY) {
        Fittowindow1->SetChecked(true);
        N5Click(this);
        return;
    }
    const KeyModifiers modifiers{Shift.Contains(ssShift), Shift.Contains(ssCtrl), Shift.Contains(ssAlt)};
    const std::optional<ArrowKey> arrow = ArrowOf(Key);
    if (arrow && !modifiers.shift && !modifiers.ctrl && !modifiers.alt) {
        // The overlay moves with the picture; nothing is converted.
        const bool back = *arrow == ArrowKey::Left || *arrow == ArrowKey::Up;
        const int by = back ? -TScrollBox::Increment : TScrollBox::Increment;
        if (*arrow == ArrowKey::Left || *arrow == ArrowKey::Right)
            ScrollBox1->SetHorzPosition(ScrollBox1->HorzPosition() + by);
        else
            ScrollBox1->SetVertPosition(ScrollBox1->VertPosition() + by);
        return;
    }
    // Every other key writes a shown selection into its row, after an arrow's edit.
    if (Shape1->Visible()) {
        if (arrow) {
            const ViewGeometry view = View();
            PlaceSelection(EditOverlay(Selection(), *arrow, modifiers, -view.hp, -view.vp, view.iw, view.ih));
        }
        N6Click(this);
    }
    switch (Key) {
    case VK_SPACE:
        StepInFolder(+1);
        break;
    case VK_BACK:
        StepInFolder(-1);
        break;
    case VK_ADD:
        StepZoom(+1);
        break;
    case VK_SUBTRACT:
        StepZoom(-1);
        break;
    default:
        break;
    }
}

void TForm1::StepInFolder(int step) {
    const UnicodeString current = OpenPictureDialog1->FileName;
    // The paths go in whole: a name may hold a line break, which a text of lines would split.
    Memo1->SetLines(GetPicturePathsFromDirectory(get_dir_name(current), ZkrFiles::Listed));
    const std::optional<std::size_t> next = StepInPictureList(Memo1->Lines(), current, step);
    if (!next) return;
    // The name moves before the loader runs: a file that fails to load leaves it on that file,
    // so the next step goes on from there.
    OpenPictureDialog1->FileName = Memo1->Lines()[*next];
    N4Click(this);
}

void TForm1::StepZoom(int step) {
    const int scale = ScalePercent(Image1->width(), Image1->PictureWidth());
    if (const std::optional<ZoomItem> item = ZoomKeyItem(CheckedZoomItem(), scale, step))
        ZoomItems()[static_cast<std::size_t>(*item)]->SetChecked(true);
    N5Click(this);
}

void TForm1::FormKeyPress(TObject*, char16_t& Key) {
    if (!LOADED) return;
    const std::optional<int> density = DensityOfKey(Key);
    if (!density) return;
    TStringGridModel& table = Form2->Table();
    WriteRectDensity(table, table.Row(), *density);
    Form2->Edit1->SetText(UnicodeString::FromInt(*density));
    MANUAL = true;
    Form2->TrackBar1->SetPosition(*density);
    MANUAL = false;
}
