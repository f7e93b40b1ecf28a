/*
 * Builds the about box's maker-site label with a pointing-hand cursor and a click handler; the
 * click hands the product-update page to the shell's open verb.
 */
#include "editor/about.h"

#include "platform/gui/shell.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* Owner) : TAboutBoxForm(Owner, u"About", u"Orvik \"Palvex\"", u"Version 1.0") {
    Comments = new TLabel(Panel1, 8, 117, kMakerSite);
    Comments->setWordWrap(true);
    Comments->setCursor(Qt::PointingHandCursor);
    QPalette palette = Comments->palette();
    // The text takes the palette's link colour, so the label reads as a link.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    Comments->setPalette(palette);
    Comments->OnClick = Handler(this, &TAboutBox::CommentsClick);
}

void TAboutBox::CommentsClick(TObject*) {
    ShellExecuteW(this, u"open", kProductUpdateAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

void TAboutBox::FormShow(TObject*) {}
