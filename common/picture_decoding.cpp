/*
 * Maps a file name's extension to one of four decoders and runs it into the caller's bitmap.
 * PictureKindOf is the only place the choice is made, so LoadPictureByExtension returns false
 * before touching the bitmap for any name that maps to Unknown.
 */
#include "common/picture_decoding.h"

#include "common/picture_helpers.h"
#include "platform/core/gif_image.h"
#include "platform/core/jpeg_image.h"
#include "platform/core/png_image.h"

PictureKind PictureKindOf(const UnicodeString& fileName) {
    const UnicodeString extension = get_extension(fileName).UpperCase();
    if (extension == u".PNG") return PictureKind::Png;
    if (extension == u".JPG" || extension == u".JPEG") return PictureKind::Jpeg;
    if (extension == u".GIF") return PictureKind::Gif;
    if (extension == u".BMP") return PictureKind::Bmp;
    return PictureKind::Unknown;
}

namespace {
// The load-then-assign step shared by the PNG, JPEG and GIF cases; the BMP case loads into its own
// bitmap and moves that instead.
template <class Picture> void decodeWith(Picture& picture, const UnicodeString& fileName, TBitmap& bitmap) {
    picture.LoadFromFile(fileName);
    picture.AssignTo(bitmap);
}
} // namespace

bool LoadPictureByExtension(const UnicodeString& fileName, TBitmap& bitmap) {
    switch (PictureKindOf(fileName)) {
    case PictureKind::Png: {
        TPngImage png;
        decodeWith(png, fileName, bitmap);
        break;
    }
    case PictureKind::Jpeg: {
        TJPEGImage jpeg;
        // Set before loading, so the decoder produces 24-bit output.
        jpeg.PixelFormat = jf24Bit;
        decodeWith(jpeg, fileName, bitmap);
        break;
    }
    case PictureKind::Gif: {
        TGIFImage gif;
        decodeWith(gif, fileName, bitmap);
        break;
    }
    case PictureKind::Bmp: {
        TBitmap decoded;
        decoded.LoadFromFile(fileName);
        decoded.MoveTo(bitmap);
        break;
    }
    case PictureKind::Unknown:
        return false;
    }
    // Reached only after one of the four decoders ran, so every known kind leaves the bitmap in
    // the same pixel format.
    bitmap.SetPixelFormat(pf24bit);
    return true;
}
