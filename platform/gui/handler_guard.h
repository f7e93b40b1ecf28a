#pragma once
// The one place every event handler runs through. An exception that escapes a handler is shown
// by the exception display and the program goes on, as the class library's message loop does.

#include <QObject>
#include <exception>
#include <functional>

#include "platform/core/unicode_string.h"

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a form's handler (void Form::Handler(TObject*)) to an event slot.
template <class Form> TNotifyEvent Handler(Form* form, void (Form::*method)(TObject*)) {
    return [form, method](TObject* sender) { (form->*method)(sender); };
}

// What the display shows for an exception: the system's own exceptions say what failed in their
// message. Memory running out where no handler said what it was doing shows kOutOfMemoryMessage,
// never the library's bare "std::bad_alloc"; any other exception shows its text.
UnicodeString ExceptionMessage(const std::exception& error);
inline constexpr const char16_t* kOutOfMemoryMessage = u"There is not enough memory to do this.";

// Runs body; an escaping exception is passed to the exception display instead (its
// ExceptionMessage; an empty message for anything that is not an exception object).
void RunGuarded(const std::function<void()>& body);

// Runs an event's handler, if one is bound, through RunGuarded.
void FireEvent(const TNotifyEvent& event, TObject* sender);

// Shows an exception's message: by default in a modal message box. Tests replace the display
// to capture messages without a blocking box; the previous display is returned.
using ExceptionDisplay = std::function<void(const UnicodeString& message)>;
ExceptionDisplay SetExceptionDisplay(ExceptionDisplay display);
void DisplayException(const UnicodeString& message);
