#pragma once
// Opening a web page in the user's browser. The result is not reported: a missing browser or
// network changes nothing.

#include <QWidget>

#include "platform/core/unicode_string.h"

constexpr int SW_SHOWNORMAL = 1;

// verb "open" opens file (a web address) with the desktop's handler; other verbs do nothing.
void ShellExecuteW(QWidget* owner, const char16_t* verb, const UnicodeString& file,
                   const char16_t* parameters, const char16_t* directory, int showCommand);
