#pragma once
// LevelPlan: everything ZKR::Encode and ZKR::Decode derive from width, height, background level
// and records (the used levels, each level's grid, its needed blocks and their numbers), computed
// once so that both directions and the file layer share one answer. The level map itself is never
// held: the needed blocks come from a sweep over its rows (level_sweep.h) and are kept as one bit
// per grid block.
//
// Choices for inputs the editor never produces (files from elsewhere):
// - record runs that reach outside the map paint only the positions inside it;
// - a pixel whose block lies outside its level's grid (edge row, edge column in the last block
//   row, levels whose scaled side is 0) takes no part in either direction;
// - positions are computed in 64 bits, so pictures up to the 2 GiB limit code correctly even
//   where level x width would not fit 32 bits.

#include <cstdint>
#include <vector>

#include "zkr/level_sweep.h"
#include "zkr/zkr_types.h"

namespace zkr {

// Where the bytes of block m live: the plain block array keeps block m at m x 192 with rows of
// 24 bytes; other layouts (a band of mosaic rows) differ only in these strides.
struct BlockLayout {
    std::int64_t blocksPerRow;     // blocks side by side in one block row
    std::int64_t blockRowBytes;    // from one block row to the next
    std::int64_t blockColumnBytes; // from one block to its right-hand neighbour
    std::int64_t rowBytes;         // from one in-block row to the next

    std::int64_t Start(std::int64_t m) const {
        return (m / blocksPerRow) * blockRowBytes + (m % blocksPerRow) * blockColumnBytes;
    }
    static BlockLayout Array() { return {1, kZkrBlockBytes, 0, 24}; }
};

class LevelPlan {
public:
    // Throws Exception when width or height is below 1, the picture's 24-bit buffer would exceed
    // 2^31 - 1 bytes, or the background level or a record's density lies outside 0..100.
    // rectCount <= 0 means no records (rects is then not read).
    LevelPlan(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects);

    // What the plan for some inputs needs, found before the plan is made, with the same refusals
    // and without holding anything that grows with the picture: a file's claims can be weighed
    // against its mosaic before the picture or the plan's tables exist. It keeps the needed runs
    // of blocks it found while they stay few beside the records, so that the plan made from it
    // need not look again.
    class Weight {
    public:
        // Size() of the plan.
        std::int64_t Bytes() const { return blocks_ * kZkrBlockBytes; }

    private:
        friend class LevelPlan;
        struct Run {
            std::int64_t begin;
            std::uint32_t length; // within one block row and the next row's first block
            std::uint32_t grid;
        };
        int width_ = 0, height_ = 0, background_ = 0, rectCount_ = 0;
        const ZKR_RECT* rects_ = nullptr;
        std::vector<LevelGrid> grids_;
        std::int64_t blocks_ = 0;
        std::vector<Run> runs_;
        bool allRuns_ = true;
    };
    // rects must live until the plan is made from the weight.
    static Weight Weigh(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects);
    explicit LevelPlan(const Weight& weight);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Bytes of the block array: 192 x the needed blocks of all used levels.
    std::int64_t Size() const { return blockCount_ * kZkrBlockBytes; }

    // Copies the picture src (width x height x 3 bytes) into the needed blocks in layout. Block
    // positions that no pixel maps to are left as they are.
    void Encode(const std::uint8_t* src, std::uint8_t* blocks, const BlockLayout& layout) const;
    // Writes every pixel of out whose block is needed at some used level, from the highest such
    // level; other pixels keep what out held. A large picture is done in bands on several threads.
    void Decode(const std::uint8_t* blocks, std::uint8_t* out, const BlockLayout& layout) const;

    // Block-by-block coding in array order, for a block array that passes through a band of
    // mosaic rows at a time (the file path: the whole mosaic is never held). Gives the same
    // blocks and the same pixels as Encode and Decode.
    class BlockCoder {
    public:
        explicit BlockCoder(const LevelPlan& plan);
        // Fills blocks [first, end) of the array, side by side in band (8 rows of rowBytes bytes,
        // block first at column 0), from the picture src. Positions that no pixel maps to are
        // left as band held them.
        void Gather(const std::uint8_t* src, std::int64_t first, std::int64_t end, std::uint8_t* band,
                    std::int64_t rowBytes) const;
        // Writes the pixels of out that blocks [first, end), laid out as above, cover. Called for
        // ascending blocks, it leaves out as Decode does.
        void Scatter(const std::uint8_t* band, std::int64_t rowBytes, std::int64_t first, std::int64_t end,
                     std::uint8_t* out) const;

    private:
        template <class Visit> void ForBlocks(std::int64_t first, std::int64_t end, Visit visit) const;
        const LevelPlan& plan_;
        // Per level with needed blocks: the first source column (row) of each scaled column (row),
        // kept while all of them together stay small beside the picture, else worked out as needed.
        std::vector<std::vector<std::int32_t>> firstColumns_, firstRows_;
    };

private:
    struct Level {
        int c = 0;
        std::int64_t bw = 0, bh = 0;         // block grid
        std::int64_t firstBlock = 0;         // needed blocks of lower levels
        std::int64_t count = 0;              // needed blocks of this level
        std::vector<std::uint64_t> needed;   // one bit per grid block
        std::vector<std::int64_t> countUpTo; // per word of needed: the set bits before it

        // The grid number of the level's needed block n (0 <= n < count).
        std::int64_t NeededBlock(std::int64_t n) const;
    };

    struct LevelTables;
    void DecodeRows(const std::vector<LevelTables>& tables, const std::uint8_t* blocks, std::uint8_t* out,
                    const BlockLayout& layout, std::int64_t firstRow, std::int64_t endRow) const;
    std::vector<std::int64_t> BlockOffsets(const Level& level, const BlockLayout& layout) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Level> levels_; // used levels 1..100, ascending
    std::int64_t blockCount_ = 0;
};

} // namespace zkr
