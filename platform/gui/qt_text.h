#pragma once
// Conversions between the system's text type and Qt's. Both are UTF-16, so nothing is lost.

#include <QString>

#include "platform/core/unicode_string.h"

inline QString ToQString(const UnicodeString& text) {
    return QString::fromUtf16(text.units().data(), static_cast<qsizetype>(text.units().size()));
}

inline UnicodeString FromQString(const QString& text) {
    return UnicodeString(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size())));
}
