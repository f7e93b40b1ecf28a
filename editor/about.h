#pragma once
// ABOUT: the editor's about box, shown modally from Help/About; its link opens the product-update
// page.

#include "platform/gui/about_box.h"

// The maker's site, shown in the about box.
inline constexpr const char16_t* kMakerSite = u"https://orvik.example";
// The product-update page the about box's link opens.
inline constexpr const char16_t* kProductUpdateAddress =
    u"https://orvik.example/products_update.php?PRODUCT_NAME=Orvik_Palvex&VERSION=1.0";

class TAboutBox : public TAboutBoxForm {
public:
    explicit TAboutBox(QWidget* Owner);

    TLabel* Comments;

    void CommentsClick(TObject* Sender);
    void FormShow(TObject* Sender);
};

extern TAboutBox* AboutBox;
