#pragma once
// TPngImage: PNG decoding through libpng. Every colour type and bit depth, palette with
// tRNS, interlace; 16-bit samples keep their high byte; alpha is dropped without compositing;
// no gamma correction.

#include "graphic.h"

class TPngImage : public TGraphic {
public:
    void LoadFromFile(const UnicodeString& fileName) override;
};
