#include "platform/gui/menus.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/gui/qt_text.h"

TMenuItem::TMenuItem(QObject* parent, const UnicodeString& caption) : QAction(ToQString(caption), parent) {
    connect(this, &QAction::triggered, this, [this] { FireEvent(OnClick, this); });
}

UnicodeString TMenuItem::Caption() const {
    return FromQString(text());
}

TMenu::TMenu(const UnicodeString& caption, QWidget* parent) : QMenu(ToQString(caption), parent) {}

TMenuItem* TMenu::AddItem(const UnicodeString& caption, TNotifyEvent onClick) {
    auto* item = new TMenuItem(this, caption);
    item->OnClick = std::move(onClick);
    addAction(item);
    return item;
}

void TMenu::keyPressEvent(QKeyEvent* event) {
    QMenu::keyPressEvent(event);
    // Qt leaves the menu bar in its keyboard mode, holding the focus, so that the next key opens
    // the menu again (Space, Down) instead of reaching the window's key handlers. The bar's own
    // Escape ends that mode and gives the focus back.
    if (event->key() != Qt::Key_Escape) return;
    if (auto* bar = qobject_cast<QMenuBar*>(parentWidget())) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &escape);
    }
}

void TMenu::AddSeparator() {
    addSeparator();
}

QActionGroup* TMenu::NewRadioGroup() {
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    return group;
}

TMenuItem* TMenu::AddRadioItem(QActionGroup* group, const UnicodeString& caption, TNotifyEvent onClick) {
    TMenuItem* item = AddItem(caption, std::move(onClick));
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

TMainMenu::TMainMenu() : bar_(new QMenuBar) {}

// The bar belongs to the form's layout once attached; an unattached bar goes with the menu.
TMainMenu::~TMainMenu() {
    if (!bar_->parent()) delete bar_;
}

TMenu* TMainMenu::AddMenu(const UnicodeString& caption) {
    auto* menu = new TMenu(caption, bar_);
    bar_->addMenu(menu);
    return menu;
}
