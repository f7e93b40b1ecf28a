#pragma once
// The decoders behind TBitmap::LoadFromFile, TPngImage and TGIFImage, over an stdio stream
// that is positioned at the start of the picture and holds `size` bytes from there. Callers
// that hold bytes rather than a file (fuzz targets, tests) reach them through fmemopen.
// Each fills `picture` (replacing what it held) or throws Exception("<name>: <reason>");
// after a throw the picture's content is unspecified.

#include <cstdint>
#include <cstdio>

#include "bitmap.h"
#include "unicode_string.h"

void ReadBmp(std::FILE* file, std::int64_t size, const UnicodeString& name, TBitmap& picture);
void ReadPng(std::FILE* file, std::int64_t size, const UnicodeString& name, TBitmap& picture);
void ReadGif(std::FILE* file, std::int64_t size, const UnicodeString& name, TBitmap& picture);
