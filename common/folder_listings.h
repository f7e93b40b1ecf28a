#pragma once
// Folder listings of the helper unit. Each returns a line list: one text in which every line
// is folder + "/" + name followed by "\r\n" (the last line too), in the order the folder
// search returns the entries; no entries give the empty text. The folder is used exactly as
// the caller gives it (no trailing "/" expected). A folder that is missing, is no folder or
// cannot be read gives the empty text; nothing here reports an error.

#include <vector>

#include "platform/core/unicode_string.h"

// Whether a picture list holds the editor's own ZKR files. The editor lists them; the window
// analyser, which cannot open them, does not.
enum class ZkrFiles { Listed, LeftOut };

// True when the end of name, upper-cased, is ".ZKR" (only when listed), ".JPG", ".JPEG",
// ".PNG", ".BMP" or ".GIF". A name that is the extension alone counts (".gif"); a shorter one
// never does.
bool IsPictureName(const UnicodeString& name, ZkrFiles zkr);

// The folder's picture files by IsPictureName, each as folder + "/" + name, in the order the folder
// search returns them; hidden files (names beginning with "."), system files (fifos, sockets,
// devices) and folders are left out. Each path is whole, however its name is spelled: a name may
// hold a line feed or a carriage return, which no line list can carry.
std::vector<UnicodeString> GetPicturePathsFromDirectory(const UnicodeString& folder, ZkrFiles zkr);

// The same pictures as a line list. A name that holds a line break reads back as more than one
// line; stepping through a folder uses the paths above.
UnicodeString GetPicturesFromDirectory(const UnicodeString& folder, ZkrFiles zkr);

// The folder's ordinary files whose names match mask ("*.txt"; "*.*" is every name); with
// recurse also those of every sub-folder below, depth first: a folder's own files, then for
// each sub-folder its line (when listFolders) and everything found below it. Hidden folders
// are neither listed nor entered; a link back to a folder already being listed is listed but
// not entered again.
UnicodeString GetFilesFromDirectory(const UnicodeString& folder, const UnicodeString& mask, bool recurse,
                                    bool listFolders);

// The folder's sub-folders (hidden ones left out); with recurse the whole tree below it, each
// folder's line before the lines of the folders inside it. A link back to a folder already
// being listed is listed but not entered again.
UnicodeString GetDirsFromDirectory(const UnicodeString& folder, bool recurse);
