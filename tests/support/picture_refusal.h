#pragma once
// Loading picture files in tests the way the programs do, by extension, and checking how a
// bad one is refused.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/bitmap.h"

// Decodes the file with the reader its extension names (.bmp, .png, .gif, anything else JPEG)
// and hands the picture to `out`. Throws what the reader throws.
void LoadPictureFile(const std::string& path, TBitmap& out);

// Writes the bytes to a file called `fileName` in a fresh folder and loads it. Gives the reason
// the reader refuses it with (its message without the "<path>: " that must lead it), or "" and
// a test failure when it loads. A refused load must leave no picture behind.
std::string RefusalOf(const std::vector<std::uint8_t>& bytes, const std::string& fileName);
