#pragma once
// The level coding written the plain way, one step per line of its description: a level map,
// and for every used level a marking pass and a copy pass over all pixels. The codec's fast
// coding must produce exactly what this produces. It makes the same choices for inputs the
// editor never writes: runs outside the map are clipped, pixels whose block lies outside their
// level's grid are skipped.

#include <cstdint>
#include <vector>

#include "zkr/zkr_types.h"

namespace reference {

std::vector<std::uint8_t> LevelMap(int width, int height, int background, const std::vector<ZKR_RECT>& rects);

// Returns size; blocks must hold it.
int Encode(int width, int height, const std::uint8_t* src, std::uint8_t* blocks, int background,
           const std::vector<ZKR_RECT>& rects);
void Decode(int width, int height, std::uint8_t* out, const std::uint8_t* blocks, int background,
            const std::vector<ZKR_RECT>& rects);

} // namespace reference
