/*
 * Paints the level map by treating each record as row-major runs over the whole picture. Then, for
 * every level 1..100 in use, it marks the blocks holding that level's pixels, numbers them in
 * block order, and copies every pixel of a needed block between picture and block array. Encode
 * and Decode share Run and differ only in which pointer is non-null. Level 0 is never coded, so
 * its pixels are stored nowhere.
 */
#include "reference_level_coding.h"

#include <algorithm>
#include <cstring>

namespace reference {

std::vector<std::uint8_t> LevelMap(int width, int height, int background,
                                   const std::vector<ZKR_RECT>& rects) {
    const std::int64_t total = std::int64_t{width} * height;
    std::vector<std::uint8_t> map(static_cast<std::size_t>(total), static_cast<std::uint8_t>(background));
    for (const ZKR_RECT& r : rects) {
        if (r.width <= 0 || r.height <= 0) continue;
        // A run starts at row * width + x and is clipped to 0..total, so a run passing the row end
        // continues on the next row.
        for (std::int64_t row = r.y; row < std::int64_t{r.y} + r.height; ++row)
            for (std::int64_t p = std::max<std::int64_t>(row * width + r.x, 0);
                 p < std::min<std::int64_t>(row * width + r.x + r.width, total); ++p)
                map[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(r.density);
    }
    return map;
}

namespace {

// Both directions: the steps are the same, only the copy differs.
int Run(int width, int height, const std::uint8_t* src, std::uint8_t* out, std::uint8_t* encodeBlocks,
        const std::uint8_t* decodeBlocks, int background, const std::vector<ZKR_RECT>& rects) {
    const std::vector<std::uint8_t> map = LevelMap(width, height, background, rects);
    bool used[101] = {};
    used[background] = true;
    for (const ZKR_RECT& r : rects)
        used[r.density] = true;

    std::int64_t base = 0;
    for (std::int64_t c = 1; c <= 100; ++c) {
        if (!used[c]) continue;
        // Level 50 of a 20 x 10 picture gives 10 x 5 scaled pixels and a 2 x 1 block grid.
        const std::int64_t sw = c * width / 100, sh = c * height / 100;
        const std::int64_t bw = (sw + 7) / 8, bh = (sh + 7) / 8;
        std::vector<std::uint8_t> needed(static_cast<std::size_t>(bw * bh), 0);
        std::vector<std::int32_t> index(static_cast<std::size_t>(bw * bh), 0);
        for (std::int64_t j = 0; j < height; ++j)
            for (std::int64_t k = 0; k < width; ++k) {
                // k * c / 800 is the scaled column divided by 8. An edge column can reach bw and
                // wrap into the next block row, and a block number past the grid is skipped.
                const std::int64_t b = (j * c / 800) * bw + k * c / 800;
                if (map[static_cast<std::size_t>(j * width + k)] == c && b < bw * bh)
                    needed[static_cast<std::size_t>(b)] = 1;
            }
        std::int32_t count = 0;
        for (std::int64_t b = 0; b < bw * bh; ++b)
            if (needed[static_cast<std::size_t>(b)]) index[static_cast<std::size_t>(b)] = count++;
        for (std::int64_t j = 0; j < height; ++j)
            for (std::int64_t k = 0; k < width; ++k) {
                const std::int64_t b = (j * c / 800) * bw + k * c / 800;
                // Every pixel of a needed block is copied, whatever its own level. In decoding, a
                // higher level, coded later, therefore overwrites a lower one.
                if (b >= bw * bh || !needed[static_cast<std::size_t>(b)]) continue;
                const std::int64_t offset = base + std::int64_t{index[static_cast<std::size_t>(b)]} * 192 +
                                            ((j * c / 100) % 8) * 24 + ((k * c / 100) % 8) * 3;
                const std::int64_t pixel = (j * width + k) * 3;
                if (encodeBlocks)
                    std::memcpy(encodeBlocks + offset, src + pixel, 3);
                else
                    std::memcpy(out + pixel, decodeBlocks + offset, 3);
            }
        // Each level's blocks follow those of the level below it.
        base += 192 * std::int64_t{count};
    }
    return static_cast<int>(base);
}

} // namespace

int Encode(int width, int height, const std::uint8_t* src, std::uint8_t* blocks, int background,
           const std::vector<ZKR_RECT>& rects) {
    return Run(width, height, src, nullptr, blocks, nullptr, background, rects);
}

void Decode(int width, int height, std::uint8_t* out, const std::uint8_t* blocks, int background,
            const std::vector<ZKR_RECT>& rects) {
    Run(width, height, nullptr, out, nullptr, blocks, background, rects);
}

} // namespace reference
