#pragma once
// The fuzz input as a read-only stdio stream, for the readers that take one.

#include <cstdint>
#include <cstdio>

#include "platform/core/picture_file.h"

inline UniqueFile OpenInputAsFile(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return nullptr; // fmemopen refuses an empty buffer; loaders refuse empty files earlier anyway
    return UniqueFile(fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
}
