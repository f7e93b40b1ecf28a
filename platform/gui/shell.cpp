/*
 * Hands "open" requests to the desktop as URLs and ignores everything else.
 */
#include "platform/gui/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/gui/qt_text.h"

void ShellExecuteW(QWidget*, const char16_t* verb, const UnicodeString& file, const char16_t*,
                   const char16_t*, int) {
    // Parameters, directory and show command are unused.
    if (UnicodeString(verb) != UnicodeString(u"open")) return;
    (void)QDesktopServices::openUrl(QUrl(ToQString(file)));
}
