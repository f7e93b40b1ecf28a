#include "platform/gui/about_box.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

namespace {

// The program's picture: a small colour ramp, the kind of picture the programs work on.
TBitmap ProgramPicture() {
    TBitmap bitmap;
    bitmap.SetSize(100, 79);
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            row[3 * x + 0] = static_cast<std::uint8_t>(255 - 2 * x);
            row[3 * x + 1] = static_cast<std::uint8_t>(3 * y);
            row[3 * x + 2] = static_cast<std::uint8_t>(2 * x);
        }
    }
    return bitmap;
}

} // namespace

TAboutBoxForm::TAboutBoxForm(QWidget* owner, const UnicodeString& caption, const UnicodeString& productName,
                             const UnicodeString& version)
    : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(caption);
    Panel1 = new TPanel(Client(), 8, 8, 281, 161);
    // An etched frame: a lowered outer bevel around a raised inner one.
    Panel1->BevelOuter = bvLowered;
    Panel1->BevelInner = bvRaised;
    ProgramIcon = new TImage(Panel1);
    ProgramIcon->Stretch = true;
    ProgramIcon->setGeometry(8, 8, 100, 79);
    ProgramIcon->Assign(ProgramPicture());
    ProductName = new TLabel(Panel1, 112, 16, productName, true);
    Version = new TLabel(Panel1, 112, 40, version, true);
    OKButton = new TBitBtn(Client(), 111, 180, 75, 25, u"OK");
    OKButton->setDefault(true);
    OKButton->OnClick = [this](TObject*) { CloseModal(mrOk); };
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        connect(new QShortcut(key, this), &QShortcut::activated, OKButton, &QPushButton::click);
    }
    SetClientSize(298, 213);
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}
