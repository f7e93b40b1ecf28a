/*
 * Builds a browser window at fixed positions. It has a menu bar with two empty menus, a toolbar of
 * four sort buttons with arrow icons and tooltips, a drive combo box, a directory tree without a
 * header and a status bar. This constructor connects no handlers to any of these controls.
 */
#include "gui_analyser/unit7.h"

#include <QComboBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/gui/qt_text.h"

TForm7* Form7 = nullptr;

namespace {

// The button belongs to the toolbar, and its icon comes from the toolbar's style, so it follows
// the current theme. The hint is converted from UTF-16 to become the tooltip.
QToolButton* AddSortButton(QToolBar* bar, QStyle::StandardPixmap image, const char16_t* hint) {
    auto* button = new QToolButton(bar);
    button->setIcon(bar->style()->standardIcon(image));
    button->setToolTip(QString::fromUtf16(hint));
    bar->addWidget(button);
    return button;
}

} // namespace

TForm7::TForm7(QWidget* Owner) : TForm(Owner) {
    SetCaption(u"Orvik Tessim Gui - Browser");
    MainMenu1 = std::make_unique<TMainMenu>();
    MainMenu1->AddMenu(u"Файл");
    MainMenu1->AddMenu(u"Помощь");
    SetMainMenu(MainMenu1.get());

    ToolBar1 = new QToolBar(Client());
    ToolBar1->setGeometry(0, 0, 635, 29);
    ToolButton1 = AddSortButton(ToolBar1, QStyle::SP_ArrowUp, u"Сортировать по яркости");
    ToolButton2 = AddSortButton(ToolBar1, QStyle::SP_ArrowDown, u"Сортировать по контрастности");
    ToolButton3 = AddSortButton(ToolBar1, QStyle::SP_ArrowLeft, u"Сортировать по шумности");
    ToolButton5 = AddSortButton(ToolBar1, QStyle::SP_ArrowRight, u"Сортировать по чёткости");
    DriveComboBox1 = new QComboBox(Client());
    // The combo box takes its height from its size hint, the natural height in the current style.
    DriveComboBox1->setGeometry(0, 32, 145, DriveComboBox1->sizeHint().height());
    DirectoryOutline1 = new QTreeWidget(Client());
    DirectoryOutline1->setHeaderHidden(true);
    DirectoryOutline1->setGeometry(0, 57, 161, 208);
    StatusBar1 = new TStatusBar(this, 19);
    SetClientSize(635, 299);
}
