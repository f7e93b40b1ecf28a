#pragma once
// A deterministic picture that behaves like a photograph for JPEG and for the quality
// measurement: smooth colour gradients, soft shapes with hard edges, fine texture and a
// little per-pixel noise. The same size and seed always give the same pixels.

#include <cstdint>

#include "platform/core/bitmap.h"

TBitmap MakePhotoLike(int width, int height, std::uint32_t seed = 1);
