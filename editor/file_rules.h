#pragma once
// The editor's files by name: which ones it opens and how, the ".zkr" ending of a save name, and
// the window captions that name the file.

#include "platform/core/unicode_string.h"

// What the loader does with a name, by its extension upper-cased, compared with ".PNG", ".JPG",
// ".JPEG", ".GIF", ".BMP" and ".ZKR" in that order. Ignored for anything else (no dot included).
enum class EditorFileKind { Ignored, Picture, Zkr };
EditorFileKind EditorFileKindOf(const UnicodeString& fileName);

// The name a save writes to: the name itself when its last four characters, upper-cased, are
// ".ZKR"; otherwise the name with ".zkr" appended (a name shorter than four characters always).
UnicodeString ZkrSaveName(const UnicodeString& fileName);

// The main window's caption at start.
extern const char16_t* const kEditorCaption;
// After a picture file was opened, and after a save.
UnicodeString PictureCaption(const UnicodeString& fileName);
// After a ZKR file was opened.
UnicodeString ZkrCaption(const UnicodeString& fileName);
