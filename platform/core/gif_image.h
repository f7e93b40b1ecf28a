#pragma once
// TGIFImage: GIF decoding through giflib. The first image only, drawn on the logical screen;
// pixels the first image does not cover, and transparent ones, take the background colour of
// the global colour map (black when there is none).

#include "graphic.h"

class TGIFImage : public TGraphic {
public:
    void LoadFromFile(const UnicodeString& fileName) override;
};
