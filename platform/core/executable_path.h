#pragma once
// Where the running program lives: the designed Application->ExeName and ExtractFileDir.

#include "unicode_string.h"

// The running executable's full path (/proc/self/exe).
UnicodeString ExeName();

// The folder part of a path, without a trailing "/" (the root keeps its "/"); the empty text
// when the path holds no "/".
UnicodeString ExtractFileDir(const UnicodeString& path);
