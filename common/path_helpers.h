#pragma once
// Path helpers of the helper unit: plain text operations on paths; nothing touches the disk.

#include "platform/core/unicode_string.h"

// The text before the last "." anywhere in path (also one inside a folder name); the empty text
// when path holds no dot. "name." gives name; ".name" gives the empty text.
UnicodeString without_extension(const UnicodeString& path);

// The text after the last "/" or "\" (whichever stands last); the whole path when it holds
// neither; the empty text when it ends with one of them.
UnicodeString get_file_name(const UnicodeString& path);

// The number of folder separators ("/") in text.
int count_slashes(const UnicodeString& text);
