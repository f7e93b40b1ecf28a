#pragma once
// What a window test sees of "open" with a web address: the address handed to the desktop,
// recorded instead of starting a browser.

#include <QUrl>
#include <functional>

// Runs action and returns the last https address it opened (empty when none).
QUrl OpenedAddress(const std::function<void()>& action);
