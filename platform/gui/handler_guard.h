#pragma once
// The one place every event handler runs through. An exception that escapes a handler is shown
// by the exception display and the program goes on, as the class library's message loop does.

#include <QObject>
#include <functional>

#include "platform/core/unicode_string.h"

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a form's handler (void Form::Handler(TObject*)) to an event slot.
template <class Form> TNotifyEvent Handler(Form* form, void (Form::*method)(TObject*)) {
    return [form, method](TObject* sender) { (form->*method)(sender); };
}

// Runs body; an escaping exception is passed to the exception display instead.
void RunGuarded(const std::function<void()>& body);

// Runs an event's handler, if one is bound, through RunGuarded.
void FireEvent(const TNotifyEvent& event, TObject* sender);

// Shows an exception's message: by default in a modal message box. Tests replace the display
// to capture messages without a blocking box; the previous display is returned.
using ExceptionDisplay = std::function<void(const UnicodeString& message)>;
ExceptionDisplay SetExceptionDisplay(ExceptionDisplay display);
void DisplayException(const UnicodeString& message);
