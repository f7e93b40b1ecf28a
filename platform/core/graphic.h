#pragma once
// TGraphic: what the picture classes (TPngImage, TJPEGImage, TGIFImage) share: a file is
// decoded into a 24-bit bitmap that AssignTo hands over to the caller's TBitmap.

#include "bitmap.h"
#include "unicode_string.h"

class TGraphic {
public:
    virtual ~TGraphic() = default;

    // Decodes the file. Throws Exception("<file>: <reason>") when it cannot be opened or
    // decoded; the picture then holds nothing.
    virtual void LoadFromFile(const UnicodeString& fileName) = 0;

    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }

    // Gives the decoded pixels to target (the picture object is left empty): the designed
    // "Assign to a bitmap, then destroy the picture", without a second copy of the pixels.
    void AssignTo(TBitmap& target) { bitmap_.MoveTo(target); }

protected:
    TBitmap bitmap_;
};
