#pragma once
// Main and popup menus. An item is a Qt action with an OnClick run through the handler guard.
// Radio items that check themselves share a group in which choosing the checked item again
// takes its check away (QActionGroup's ExclusiveOptional policy), as the original menus do.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "platform/core/unicode_string.h"
#include "platform/gui/handler_guard.h"

class TMenuItem : public QAction {
public:
    TMenuItem(QObject* parent, const UnicodeString& caption);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
    UnicodeString Caption() const;
    // A key (a Qt::Key, such as Qt::Key_F5) that chooses the item while its window is active.
    void SetShortCut(int key) { setShortcut(QKeySequence(key)); }

    TNotifyEvent OnClick;
    // What choosing the item does: the check changes as the menu would change it, then OnClick.
    void Click() { trigger(); }
};

// One menu of items (a top-level menu of a menu bar, or a popup menu). Escape on a menu of the
// menu bar closes it and leaves the bar's keyboard mode too: the next key goes to the window.
class TMenu : public QMenu {
public:
    explicit TMenu(const UnicodeString& caption, QWidget* parent = nullptr);
    TMenuItem* AddItem(const UnicodeString& caption, TNotifyEvent onClick = nullptr);
    void AddSeparator();
    // A new item in radio group (automatic checking; see above).
    TMenuItem* AddRadioItem(QActionGroup* group, const UnicodeString& caption,
                            TNotifyEvent onClick = nullptr);
    // A radio group whose items can all be unchecked.
    QActionGroup* NewRadioGroup();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TMainMenu {
public:
    TMainMenu();
    ~TMainMenu();
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;

    TMenu* AddMenu(const UnicodeString& caption);
    QMenuBar* Bar() const { return bar_; }

private:
    QMenuBar* bar_;
};

// A popup menu attached to no control: its items exist to carry handlers.
using TPopupMenu = TMenu;
