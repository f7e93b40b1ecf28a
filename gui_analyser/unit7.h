#pragma once
// Unit7: the browser window. It is created with the others and never shown or used.

#include <memory>

#include "platform/gui/form.h"
#include "platform/gui/menus.h"
#include "platform/gui/status_bar.h"

class QComboBox;
class QToolBar;
class QToolButton;
class QTreeWidget;

class TForm7 : public TForm {
public:
    explicit TForm7(QWidget* Owner);

    QToolBar* ToolBar1;
    QToolButton *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton5;
    QComboBox* DriveComboBox1;
    QTreeWidget* DirectoryOutline1;
    TStatusBar* StatusBar1;
    std::unique_ptr<TMainMenu> MainMenu1;
};

extern TForm7* Form7;
