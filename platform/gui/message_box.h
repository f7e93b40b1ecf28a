#pragma once
// The program's own messages ("Nothing to save!"): a modal box with an OK button, titled with
// the application's title. Tests replace the display to capture the text without a blocking
// box; the previous display is returned.

#include <functional>

#include "platform/core/unicode_string.h"

void ShowMessage(const UnicodeString& message);

using MessageDisplay = std::function<void(const UnicodeString& message)>;
MessageDisplay SetMessageDisplay(MessageDisplay display);
