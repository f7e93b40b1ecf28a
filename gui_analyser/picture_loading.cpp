// TForm1's picture loading and folder stepping: the loader N12Click, File/Open, Back and Next.
#include "common/folder_listings.h"
#include "common/picture_helpers.h"
#include "common/picture_list_step.h"
#include "common/pixel_buffer.h"
#include "common/picture_decoding.h"
#include "gui_analyser/unit1.h"
#include "gui_analyser/unit3.h"
#include "gui_analyser/unit4.h"
#include "gui_analyser/unit5.h"
#include "gui_analyser/unit6.h"
#include "platform/core/exception.h"

void TForm1::N2Click(TObject*) {
    if (OpenPictureDialog1->Execute()) N12Click(this);
}

void TForm1::N12Click(TObject*) {
    // A picture waits for or is under measurement: BUF must not change under the thread.
    if (SIGNAL.load(std::memory_order_acquire)) return;
    for (int i = 0; i < 8; ++i)
        ResultBox(i)->SetText(UnicodeString());

    const UnicodeString fileName = OpenPictureDialog1->FileName;
    TBitmap bitmap;
    if (!LoadPictureByExtension(fileName, bitmap)) return; // unknown extension: silently ignored
    // Every measurement divides by the pixel count: an empty picture is never handed over.
    if (bitmap.Width() == 0 || bitmap.Height() == 0) ThrowFileError(fileName, "the picture has no pixels");

    // Everything that can run out of memory happens before anything visible changes, so that a
    // failure leaves the previous picture, its buffer and its results as they were.
    std::unique_ptr<std::uint8_t[]> pixels = CopyToPixelBuffer(bitmap);
    const int colours = countColors(pixels.get(), bitmap.Width(), bitmap.Height());

    Image1->Assign(bitmap);
    Form3->N6Click(this);

    WIDTH = bitmap.Width();
    HEIGHT = bitmap.Height();
    BUF = std::move(pixels);

    for (int i = 0; i < 9; ++i) {
        Chart1->Series(i)->Clear();
        Form4->Chart1->Series(i)->Clear();
    }
    for (int i = 0; i < 4; ++i) {
        Chart2->Series(i)->Clear();
        Form5->Chart1->Series(i)->Clear();
    }
    for (int i = 0; i < 2; ++i) {
        Chart3->Series(i)->Clear();
        Form6->Chart1->Series(i)->Clear();
    }

    StatusBar1->SetPanelText(0, u"Размеры: " + UnicodeString::FromInt(WIDTH) + u"x" +
                                    UnicodeString::FromInt(HEIGHT));
    StatusBar1->SetPanelText(1, u"Кол-во цветов: " + UnicodeString::FromInt(colours));
    StatusBar1->SetPanelText(2, fileName);

    LOADED = true;
    // Last: everything written above must be visible to the thread once it sees the flag.
    SIGNAL.store(true, std::memory_order_release);
}

void TForm1::BitBtn2Click(TObject*) {
    StepInFolder(+1);
}

void TForm1::BitBtn1Click(TObject*) {
    StepInFolder(-1);
}

void TForm1::StepInFolder(int step) {
    if (!LOADED) return;
    const UnicodeString current = OpenPictureDialog1->FileName;
    // The paths go in whole: a name may hold a line break, which a text of lines would split.
    Memo1->SetLines(GetPicturePathsFromDirectory(get_dir_name(current), ZkrFiles::LeftOut));
    const std::optional<std::size_t> next = StepInPictureList(Memo1->Lines(), current, step);
    if (!next) return;
    // The name moves before the loader runs: a refused or failed load leaves it on the neighbour.
    OpenPictureDialog1->FileName = Memo1->Lines()[*next];
    N12Click(this);
}
