#pragma once
// Small number-to-text helpers of the helper unit.

#include "platform/core/unicode_string.h"

// The character of the low byte of code in Windows code page 1251 (Cyrillic), as one
// character; the empty text for a low byte of 0; a backslash comes back doubled.
UnicodeString fromInt2US(int code);

// 1 for true, 0 for false.
int bool2int(bool value);

// The low byte of value as two upper-case hexadecimal digits, high nibble first (10 -> "0A").
UnicodeString getHEX(int value);
