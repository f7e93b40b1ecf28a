#pragma once
// Orvik_Virelo.ini beside the analysers' executables: text lines "key=value"; the one key is
// LANGUAGE, default "ru". It is stored and written back but selects nothing.

#include "platform/core/unicode_string.h"

// folder + "/Orvik_Virelo.ini" (a root folder "/" gives "//Orvik_Virelo.ini", which the
// file system accepts).
UnicodeString SettingsFilePath(const UnicodeString& folder);

// The language value the file gives: the rest of the last line that begins with exactly
// "LANGUAGE=", line ends removed, blanks kept; "ru" when there is no such line or the file
// cannot be read or is not a regular file (a fifo, a device, a folder: never opened, so
// nothing waits on them). Lines are taken in reads of at most 199 characters, each a line of
// its own; a regular file is read to its end, however long.
UnicodeString ReadLanguageSetting(const UnicodeString& path);

// Empties or creates the file and writes the one line "LANGUAGE=<language>" CR LF. Returns
// false, writing nothing else anywhere, when the file cannot be created or written, or the
// name holds anything but a regular file (a fifo, a device, a folder are left as they are).
bool WriteLanguageSetting(const UnicodeString& path, const UnicodeString& language);
