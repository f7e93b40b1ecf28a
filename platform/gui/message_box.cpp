/*
 * ShowMessage hands the text to one function-local display, which starts as a modal information
 * box over the active window. SetMessageDisplay swaps that display; an empty function brings back
 * the box.
 */
#include "platform/gui/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/gui/application.h"
#include "platform/gui/qt_text.h"

namespace {

void ShowInMessageBox(const UnicodeString& message) {
    QMessageBox::information(QApplication::activeWindow(), MessageBoxTitle(), ToQString(message));
}

MessageDisplay& CurrentDisplay() {
    // Set up on the first call, so the default is in place before any ShowMessage or
    // SetMessageDisplay uses it.
    static MessageDisplay display = ShowInMessageBox;
    return display;
}

} // namespace

void ShowMessage(const UnicodeString& message) {
    CurrentDisplay()(message);
}

MessageDisplay SetMessageDisplay(MessageDisplay display) {
    MessageDisplay previous = std::move(CurrentDisplay());
    CurrentDisplay() = display ? std::move(display) : MessageDisplay(ShowInMessageBox);
    return previous;
}
