/*
 * Runs event handlers inside a catch-all that turns any escaping exception into a message and
 * hands it to a replaceable display, by default a critical message box over the active window.
 */
#include "platform/gui/handler_guard.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <new>

#include "platform/core/exception.h"
#include "platform/gui/application.h"
#include "platform/gui/qt_text.h"

namespace {

void ShowInMessageBox(const UnicodeString& message) {
    QMessageBox::critical(QApplication::activeWindow(), MessageBoxTitle(), ToQString(message));
}

ExceptionDisplay& CurrentDisplay() {
    static ExceptionDisplay display = ShowInMessageBox;
    return display;
}

} // namespace

ExceptionDisplay SetExceptionDisplay(ExceptionDisplay display) {
    ExceptionDisplay previous = std::move(CurrentDisplay());
    // An empty display brings the message box back, so DisplayException always has something to
    // call.
    CurrentDisplay() = display ? std::move(display) : ExceptionDisplay(ShowInMessageBox);
    return previous;
}

void DisplayException(const UnicodeString& message) {
    CurrentDisplay()(message);
}

UnicodeString ExceptionMessage(const std::exception& error) {
    // Checked in order: the program's own Exception with its message, then bad_alloc's fixed text,
    // then what() read as UTF-8.
    if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
    if (dynamic_cast<const std::bad_alloc*>(&error)) return kOutOfMemoryMessage;
    return UnicodeString::FromUtf8(error.what());
}

void RunGuarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        DisplayException(ExceptionMessage(e));
    } catch (...) {
        // Anything that is not an exception object becomes one with an empty message.
        DisplayException(UnicodeString());
    }
}

void FireEvent(const TNotifyEvent& event, TObject* sender) {
    if (event) RunGuarded([&] { event(sender); });
}
