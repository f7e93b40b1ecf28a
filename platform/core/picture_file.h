#pragma once
// What every picture decoder does before and around the library that reads the bytes:
// opening the file safely, and refusing or allocating the picture with a message that names
// the file.

#include <cstdint>
#include <string_view>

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

// The one wording for memory running out over a picture: throws
// Exception("<file>: not enough memory <task> of <width> x <height> pixels"), task saying what
// could not be done: "for a picture" when the picture itself cannot be made, "to draw the view of
// a picture" when a window cannot draw it.
[[noreturn]] void ThrowNotEnoughMemory(const UnicodeString& fileName, std::string_view task,
                                       std::int64_t width, std::int64_t height);

// Throws the same "too large" refusal as AllocatePicture without allocating anything.
void RequirePictureSizeAllowed(const UnicodeString& fileName, std::int64_t width, std::int64_t height);
