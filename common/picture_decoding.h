#pragma once
// Picture decoding by extension: the one way every program turns a picture file into a
// 24-bit bitmap.

#include "platform/core/bitmap.h"
#include "platform/core/unicode_string.h"

enum class PictureKind { Unknown, Png, Jpeg, Gif, Bmp };

// The decoder that the name's extension (from its last ".", upper-cased) selects: .PNG, .JPG,
// .JPEG, .GIF or .BMP; Unknown for anything else, no extension included.
PictureKind PictureKindOf(const UnicodeString& fileName);

// Decodes the file into bitmap (24-bit: blue, green, red; rows top to bottom) with the decoder
// its extension selects, passing the name on unchanged. Returns false, leaving bitmap as it
// was, when the extension is none of the five. Throws Exception ("<file>: <reason>") when the
// file cannot be opened or decoded.
bool LoadPictureByExtension(const UnicodeString& fileName, TBitmap& bitmap);
