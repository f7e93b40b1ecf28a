#pragma once

#include <cstdint>

#include "platform/core/unicode_string.h"

// One picture and its measured figures; the numbers start at 0.
struct PhotoInfo {
    UnicodeString name; // the file name exactly as the caller gave it
    std::int32_t colors = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t brightness = 0; // 0..100
    std::int32_t contrast = 0;   // 0..100
    std::int32_t sharpness = 0;  // 0..100
    std::int32_t noise = 0;      // 0 or more
};
