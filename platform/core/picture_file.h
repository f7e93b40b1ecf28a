#pragma once
// What every picture decoder does before and around the library that reads the bytes:
// opening the file safely, and refusing or allocating the picture with a message that names
// the file.

#include <cstdint>

#include "bitmap.h"
#include "regular_file.h"
#include "unicode_string.h"

struct OpenedPicture {
    UniqueFile file;
    std::int64_t size = 0; // bytes in the file
};

// Opens a picture file for reading. Throws Exception("<file>: <reason>") when the file cannot
// be opened, is a folder or anything else that is not a regular file (a fifo would block the
// reader forever), or holds no bytes.
OpenedPicture OpenPictureFile(const UnicodeString& fileName);

// Sizes the bitmap to width x height (all black). Throws Exception naming the file when the
// picture exceeds the system's limit (PictureSizeAllowed) or memory runs out.
void AllocatePicture(TBitmap& bitmap, const UnicodeString& fileName, std::int64_t width, std::int64_t height);

// No real picture file, however flat or sparse its content, packs more than this many bitmap
// bytes into one byte of data (the densest, a flat arithmetic-coded JPEG, stays well below);
// a header that claims more is not backed by data and must not make us allocate its bitmap.
constexpr std::int64_t kMaxBitmapBytesPerDataByte = std::int64_t{1} << 16;

// Throws Exception("<file>: <what> (N bytes) is far too short for a W x H picture") when a
// width x height bitmap would exceed kMaxBitmapBytesPerDataByte times dataBytes.
void RequireDataForPicture(const UnicodeString& fileName, const char* what, std::int64_t dataBytes,
                           std::int64_t width, std::int64_t height);

// Throws the same "too large" refusal as AllocatePicture without allocating anything.
void RequirePictureSizeAllowed(const UnicodeString& fileName, std::int64_t width, std::int64_t height);
