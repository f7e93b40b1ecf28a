#pragma once
// A deterministic picture that behaves like a photograph for JPEG and for the quality
// measurement: smooth colour gradients, soft shapes with hard edges, fine texture and a
// little per-pixel noise. The same size and seed always give the same pixels.

#include <cstdint>

#include "platform/core/bitmap.h"

TBitmap MakePhotoLike(int width, int height, std::uint32_t seed = 1);

// The same scene as a camera would record it: broad colour casts that drift differently in each
// channel and sensor grain of its own in every channel. A 12-megapixel picture then holds about
// as many distinct colours as a camera photograph (hundreds of thousands), where MakePhotoLike's
// channels move together and give a few tens of thousands.
TBitmap MakeCameraPhotoLike(int width, int height, std::uint32_t seed = 1);
