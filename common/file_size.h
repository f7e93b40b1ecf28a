#pragma once
// File size and size text of the helper unit.

#include <cstdint>

#include "platform/core/unicode_string.h"

// The size in bytes of the regular file at path (whole 64 bits); 0 when it is empty, missing,
// unreadable, a folder or anything else that is not a regular file, or the path is empty.
std::int64_t getFileSize(const UnicodeString& path);

// A byte count as a short text: up to 1023 (negative counts too) "n байт"; below 2^20 whole
// kilobytes "n КБ"; below 2^30 whole megabytes "n МБ"; from 2^30 the number alone.
UnicodeString ShowSizeNBytes(std::int64_t bytes);
