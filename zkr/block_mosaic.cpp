/*
 * Converts between a flat array of 8 x 8 pixel blocks and a picture in which the blocks sit side
 * by side. BlocksToMosaic and MosaicToBlocks share one offset formula, run in opposite directions,
 * and MosaicHeight sets the height that BlocksToMosaic gives the picture.
 */
#include "zkr/block_mosaic.h"

#include <algorithm>
#include <cstring>

#include "zkr/zkr_types.h"

namespace zkr {

int MosaicHeight(std::int64_t size) {
    // Rounds up to whole block rows, at least one: size 0 gives 8 rows, and one byte past a full
    // block row gives 16.
    const std::int64_t blockRows =
        std::max<std::int64_t>(1, (size + kZkrMosaicBlockRowBytes - 1) / kZkrMosaicBlockRowBytes);
    return static_cast<int>(blockRows * 8);
}

void BlocksToMosaic(std::int64_t size, const std::uint8_t* blocks, TBitmap& mosaic) {
    mosaic.SetSize(kZkrMosaicWidth, MosaicHeight(size)); // black: bytes at or past size stay 0
    for (int i = 0; i < mosaic.Height(); ++i) {
        std::uint8_t* row = mosaic.ScanLine(i);
        // Line i of the picture is line i mod 8 of block row i / 8, and each block stores its
        // eight 24-byte lines one after another.
        const std::int64_t rowStart = std::int64_t{i / 8} * kZkrMosaicBlockRowBytes + (i % 8) * 24;
        for (int group = 0; group < kZkrMosaicWidth / 8; ++group) {
            const std::int64_t from = rowStart + std::int64_t{group} * kZkrBlockBytes;
            if (from >= size) continue;
            // A block cut off by size gets only its first size - from bytes, and the rest of its
            // line stays black.
            std::memcpy(row + group * 24, blocks + from,
                        static_cast<std::size_t>(std::min<std::int64_t>(24, size - from)));
        }
    }
}

void MosaicToBlocks(const TBitmap& mosaic, std::vector<std::uint8_t>& blocks) {
    const std::int64_t blockRowBytes = std::int64_t{mosaic.Width()} * 24;
    const std::int64_t blockRows = (std::int64_t{mosaic.Height()} + 7) / 8;
    // Zero-filling first leaves the missing lines of a partial last block row at 0.
    blocks.assign(static_cast<std::size_t>(blockRowBytes * blockRows), 0);
    for (int i = 0; i < mosaic.Height(); ++i) {
        const std::uint8_t* row = mosaic.ScanLine(i);
        std::uint8_t* rowStart = blocks.data() + std::int64_t{i / 8} * blockRowBytes + (i % 8) * 24;
        for (int group = 0; group < mosaic.Width() / 8; ++group)
            std::memcpy(rowStart + std::int64_t{group} * kZkrBlockBytes, row + group * 24, 24);
    }
}

} // namespace zkr
