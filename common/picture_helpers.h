#pragma once
// Helpers on the road of every picture the programs open: the extension that chooses the
// decoder, the folder that holds the picture, and the number of distinct colours.

#include <cstdint>

#include "platform/core/unicode_string.h"

// The last "." of the text and everything after it, or the empty text when it holds no dot.
// The search does not stop at a folder separator, and the letters keep their case.
UnicodeString get_extension(UnicodeString fileName);

// The text before the last "/" (without it), or the text unchanged when it holds no "/".
UnicodeString get_dir_name(UnicodeString path);

// The number of distinct 24-bit values among the first width x height pixels of 3 bytes each.
// Width or height 0 gives 0. Every call obtains its own table of 2^24 counters (64 MiB) and
// releases it before returning; when the system cannot supply it, std::bad_alloc is thrown.
int countColors(const unsigned char* pixels, int width, int height);
