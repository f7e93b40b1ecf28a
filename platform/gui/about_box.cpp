/*
 * Builds the about dialog in code: a bevelled panel holding the stretched program picture and two
 * bold labels, with an OK button below it. OK, Return or keypad Enter close the dialog through
 * CloseModal(mrOk).
 */
#include "platform/gui/about_box.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

#include "platform/gui/program_picture.h"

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
        // Each shortcut clicks OK, so OnClick runs for the keys just as for the mouse.
        connect(new QShortcut(key, this), &QShortcut::activated, OKButton, &QPushButton::click);
    }
    SetClientSize(298, 213);
    setFixedSize(size());
    // Centring needs the final size, so it comes last. Without a primary screen the window keeps
    // Qt's placement.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}
