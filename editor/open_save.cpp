// TForm1's opening and saving: the loader N4Click, File/Open, File/Save and File/Save as.
//
// A load reads and checks the whole file, and makes the new picture, before it changes anything
// but the hidden selection: a missing, undecodable or refused file, or memory running out,
// leaves the picture, its buffer, the table, the sliders, the caption and the panels as they were.
#include <functional>
#include <new>

#include "common/picture_helpers.h"
#include "common/pixel_buffer.h"
#include "common/picture_decoding.h"
#include "editor/both_at_once.h"
#include "editor/file_rules.h"
#include "editor/rect_table.h"
#include "editor/unit1.h"
#include "editor/unit2.h"
#include "platform/core/exception.h"
#include "platform/core/picture_file.h"
#include "platform/gui/message_box.h"
#include "zkr/zkr_file.h"

namespace {

// Memory running out while a load makes its new picture (the view's copy, the colour count) is
// reported as the picture readers report it: the file and the picture's size.
void MakeNewPicture(const UnicodeString& fileName, int width, int height, const std::function<void()>& make) {
    try {
        make();
    } catch (const std::bad_alloc&) {
        ThrowNotEnoughMemory(fileName, "for a picture", width, height);
    }
}

} // namespace

void TForm1::Open1Click(TObject*) {
    if (OpenPictureDialog1->Execute()) N4Click(this);
}

void TForm1::N4Click(TObject*) {
    Shape1->Hide();
    const UnicodeString fileName = OpenPictureDialog1->FileName;
    switch (EditorFileKindOf(fileName)) {
    case EditorFileKind::Ignored:
        return;
    case EditorFileKind::Picture:
        TakePicture(fileName);
        break;
    case EditorFileKind::Zkr:
        TakeZkrFile(fileName);
        break;
    }
    LOADED = true;
    N5Click(this);
    // The dialog comes up over the main window, which keeps the focus for its keys.
    Form2->ShowWithoutActivating();
    activateWindow();
}

void TForm1::TakePicture(const UnicodeString& fileName) {
    TBitmap decoded;
    LoadPictureByExtension(fileName, decoded);
    // Zoom and view divide by the picture's sides: a picture without pixels is refused.
    if (decoded.Width() == 0 || decoded.Height() == 0) ThrowFileError(fileName, "the picture has no pixels");
    // The new picture exists before the old one goes.
    auto picture = std::make_shared<TBitmap>(std::move(decoded));
    int colours = 0;
    MakeNewPicture(fileName, picture->Width(), picture->Height(),
                   [&] { colours = countColors(picture->ScanLine(0), picture->Width(), picture->Height()); });

    Form2->Cleartable1Click(this);
    WIDTH = picture->Width();
    HEIGHT = picture->Height();
    Image1->Assign(picture);
    BUF = std::move(picture);
    ShowPictureFigures(colours);
    SetCaption(PictureCaption(fileName));
    pictureName_ = fileName;
}

void TForm1::TakeZkrFile(const UnicodeString& fileName) {
    ZkrPicture file = ReadZkrFile(fileName);
    auto picture = std::make_shared<TBitmap>();
    int colours = 0;
    MakeNewPicture(fileName, file.width, file.height, [&] {
        BothAtOnce([&] { CopyFromPixelBuffer(file.pixels.get(), file.width, file.height, *picture); },
                   [&] { colours = countColors(file.pixels.get(), file.width, file.height); });
    });

    WIDTH = file.width;
    HEIGHT = file.height;
    Form2->TrackBar2->SetPosition(file.backgroundQuality);
    Form2->Edit2->SetText(UnicodeString::FromInt(file.backgroundQuality));
    SetRectRecords(Form2->Table(), file.records);
    Image1->Assign(picture);
    BUF = std::move(picture);
    ShowPictureFigures(colours);
    SavePictureDialog1->FileName = fileName;
    SetCaption(ZkrCaption(fileName));
    pictureName_ = fileName;
}

void TForm1::ShowPictureFigures(int colours) {
    StatusBar1->SetPanelText(0, u"Size: " + UnicodeString::FromInt(WIDTH) + u"x" +
                                    UnicodeString::FromInt(HEIGHT));
    StatusBar1->SetPanelText(1, u"Colors: " + UnicodeString::FromInt(colours));
}

void TForm1::Save1Click(TObject*) {
    if (!LOADED) {
        ShowMessage(u"Nothing to save!");
        return;
    }
    if (SavePictureDialog1->FileName.IsEmpty() && !SavePictureDialog1->Execute()) return;
    SavePictureDialog1->FileName = ZkrSaveName(SavePictureDialog1->FileName);
    WriteZkrFile(SavePictureDialog1->FileName, WIDTH, HEIGHT, Form2->TrackBar2->Position(),
                 RectRecords(Form2->Table(), kDensityDefaultSaving), BUF->ScanLine(0),
                 Form2->TrackBar3->Position());
    SetCaption(PictureCaption(SavePictureDialog1->FileName));
    pictureName_ = SavePictureDialog1->FileName;
}

void TForm1::Saveas1Click(TObject*) {
    if (SavePictureDialog1->Execute()) Save1Click(this);
}
