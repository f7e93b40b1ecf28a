/*
 * Opens picture files and sizes their bitmaps, turning every refusal into an exception that names
 * the file. OpenPictureFile leaves the regular-file check to OpenRegularFile and adds only the
 * empty-file refusal. AllocatePicture runs RequirePictureSizeAllowed before SetSize, so a decoder
 * calls it once its header has given the size.
 */
#include "picture_file.h"

#include <new>
#include <string>
#include <utility>

#include "exception.h"

OpenedPicture OpenPictureFile(const UnicodeString& fileName) {
    OpenedFile opened = OpenRegularFile(fileName, FileAccess::Read);
    if (!opened.file) ThrowFileError(fileName, opened.refusal);
    if (opened.size == 0) ThrowFileError(fileName, "the file is empty");
    return OpenedPicture{std::move(opened.file), opened.size};
}

void RequirePictureSizeAllowed(const UnicodeString& fileName, std::int64_t width, std::int64_t height) {
    // Checked before PictureSizeAllowed, so a header claiming 0 x 480 gets the no-pixels message
    // rather than a size verdict.
    if (width <= 0 || height <= 0)
        ThrowFileError(fileName, "the picture has no pixels (" + std::to_string(width) + " x " +
                                     std::to_string(height) + ")");
    if (!PictureSizeAllowed(width, height))
        ThrowFileError(fileName, "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels is too large (its 24-bit pixels would exceed 2 GiB)");
}

void AllocatePicture(TBitmap& bitmap, const UnicodeString& fileName, std::int64_t width,
                     std::int64_t height) {
    RequirePictureSizeAllowed(fileName, width, height);
    try {
        bitmap.SetSize(static_cast<int>(width), static_cast<int>(height));
    } catch (const std::bad_alloc&) {
        ThrowNotEnoughMemory(fileName, "for a picture", width, height);
    }
}

void ThrowNotEnoughMemory(const UnicodeString& fileName, std::string_view task, std::int64_t width,
                          std::int64_t height) {
    ThrowFileError(fileName, "not enough memory " + std::string(task) + " of " + std::to_string(width) +
                                 " x " + std::to_string(height) + " pixels");
}
