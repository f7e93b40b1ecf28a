#include "zkr/level_plan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/core/bitmap.h"
#include "platform/core/exception.h"
#include "zkr/run_parallel.h"

namespace zkr {
namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}

void CheckLevel(int level, const std::string& what) {
    if (level < 0 || level > 100)
        throw Exception(what + " " + std::to_string(level) + " lies outside the levels 0..100");
}

void Copy3(std::uint8_t* to, const std::uint8_t* from) {
    std::memcpy(to, from, 3);
}

// firstColumn[s] = the first source column (or row) that lands on scaled position s at level c,
// for s = 0..last + 1 where last is the scaled position of the final source column; the entry
// after the last is the picture's side.
std::vector<std::int64_t> FirstSources(std::int64_t side, std::int64_t c) {
    const std::int64_t last = (side - 1) * c / 100;
    std::vector<std::int64_t> first(static_cast<std::size_t>(last + 2));
    for (std::int64_t s = 0; s <= last; ++s)
        first[static_cast<std::size_t>(s)] = CeilDiv(s * 100, c);
    first[static_cast<std::size_t>(last + 1)] = side;
    return first;
}

} // namespace

namespace {

// The grids of the used levels that have blocks at all, ascending, after the checks every plan
// makes.
std::vector<LevelGrid> UsedGrids(int width, int height, int backgroundLevel, int rectCount,
                                 const ZKR_RECT* rects) {
    if (width < 1 || height < 1)
        throw Exception("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels has no pixels to code");
    if (!PictureSizeAllowed(width, height))
        throw Exception("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is too large (its 24-bit pixels would exceed 2 GiB)");
    CheckLevel(backgroundLevel, "the background level");
    bool used[101] = {};
    used[backgroundLevel] = true;
    for (int i = 0; i < rectCount; ++i) {
        if (rects[i].density < 0 || rects[i].density > 100)
            CheckLevel(rects[i].density, "the density of record " + std::to_string(i + 1));
        used[rects[i].density] = true;
    }
    std::vector<LevelGrid> grids;
    for (int c = 1; c <= 100; ++c) {
        const std::int64_t sw = std::int64_t{c} * width / 100, sh = std::int64_t{c} * height / 100;
        const LevelGrid grid{c, (sw + 7) / 8, (sh + 7) / 8};
        if (used[c] && grid.bw > 0 && grid.bh > 0) grids.push_back(grid);
    }
    return grids;
}

} // namespace

LevelPlan::Weight LevelPlan::Weigh(int width, int height, int backgroundLevel, int rectCount,
                                   const ZKR_RECT* rects) {
    Weight weight;
    weight.grids_ = UsedGrids(width, height, backgroundLevel, rectCount, rects);
    weight.width_ = width;
    weight.height_ = height;
    weight.background_ = backgroundLevel;
    weight.rectCount_ = rectCount;
    weight.rects_ = rects;
    // The runs kept (16 bytes each) cost at most about half the records' own 20 bytes each.
    const std::size_t keep = 16384 + static_cast<std::size_t>(std::max(rectCount, 0)) / 2;
    ForNeededBlocks(width, height, backgroundLevel, rectCount, rects, weight.grids_,
                    [&](std::size_t grid, std::int64_t begin, std::int64_t end) {
                        weight.blocks_ += end - begin;
                        if (weight.allRuns_ && weight.runs_.size() < keep) {
                            weight.runs_.push_back({begin, static_cast<std::uint32_t>(end - begin),
                                                    static_cast<std::uint32_t>(grid)});
                        } else if (weight.allRuns_) {
                            weight.allRuns_ = false;
                            weight.runs_ = {};
                        }
                        return true;
                    });
    return weight;
}

LevelPlan::LevelPlan(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects)
    : LevelPlan(Weigh(width, height, backgroundLevel, rectCount, rects)) {}

LevelPlan::LevelPlan(const Weight& weight) : width_(weight.width_), height_(weight.height_) {
    for (const LevelGrid& grid : weight.grids_) {
        Level level;
        level.c = grid.c;
        level.bw = grid.bw;
        level.bh = grid.bh;
        level.needed.assign(static_cast<std::size_t>((grid.bw * grid.bh + 63) / 64), 0);
        levels_.push_back(std::move(level));
    }
    const auto mark = [&](std::size_t i, std::int64_t begin, std::int64_t end) {
        std::vector<std::uint64_t>& bits = levels_[i].needed;
        for (std::int64_t b = begin; b < end;) {
            const std::int64_t word = b / 64, bit = b % 64;
            const std::int64_t n = std::min<std::int64_t>(64 - bit, end - b);
            const std::uint64_t mask = n == 64 ? ~0ULL : ((1ULL << n) - 1) << bit;
            bits[static_cast<std::size_t>(word)] |= mask;
            b += n;
        }
        return true;
    };
    if (weight.allRuns_) {
        for (const Weight::Run& run : weight.runs_)
            mark(run.grid, run.begin, run.begin + run.length);
    } else {
        ForNeededBlocks(weight.width_, weight.height_, weight.background_, weight.rectCount_, weight.rects_,
                        weight.grids_, mark);
    }
    for (Level& level : levels_) {
        level.firstBlock = blockCount_;
        level.countUpTo.resize(level.needed.size());
        for (std::size_t w = 0; w < level.needed.size(); ++w) {
            level.countUpTo[w] = level.count;
            level.count += std::popcount(level.needed[w]);
        }
        blockCount_ += level.count;
    }
}

std::int64_t LevelPlan::Level::NeededBlock(std::int64_t n) const {
    const auto after = std::upper_bound(countUpTo.begin(), countUpTo.end(), n);
    const std::size_t word = static_cast<std::size_t>(after - countUpTo.begin()) - 1;
    std::uint64_t bits = needed[word];
    for (std::int64_t skip = n - countUpTo[word]; skip > 0; --skip)
        bits &= bits - 1;
    return static_cast<std::int64_t>(word) * 64 + std::countr_zero(bits);
}

std::vector<std::int64_t> LevelPlan::BlockOffsets(const Level& level, const BlockLayout& layout) const {
    std::vector<std::int64_t> offsets(static_cast<std::size_t>(level.bw * level.bh), -1);
    std::int64_t n = 0;
    for (std::size_t w = 0; w < level.needed.size(); ++w)
        for (std::uint64_t bits = level.needed[w]; bits; bits &= bits - 1)
            offsets[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))] =
                layout.Start(level.firstBlock + n++);
    return offsets;
}

// Of the source pixels that land on one scaled pixel, the last in row-major order is the one the
// block keeps; only the last row of each scaled row and the last column of each scaled column are
// visited, in row-major order, which leaves every block byte as the full pass would.
void LevelPlan::Encode(const std::uint8_t* src, std::uint8_t* blocks, const BlockLayout& layout) const {
    const std::int64_t w = width_, h = height_;
    for (const Level& level : levels_) {
        if (level.count == 0) continue;
        const std::int64_t c = level.c, grid = level.bw * level.bh;
        const std::vector<std::int64_t> offsets = BlockOffsets(level, layout);
        const std::vector<std::int64_t> firstColumn = FirstSources(w, c);
        const std::vector<std::int64_t> firstRow = FirstSources(h, c);
        const std::int64_t lastScaledColumn = static_cast<std::int64_t>(firstColumn.size()) - 2;
        const std::int64_t lastScaledRow = static_cast<std::int64_t>(firstRow.size()) - 2;
        for (std::int64_t sr = 0; sr <= lastScaledRow; ++sr) {
            const std::int64_t rowStart = (sr / 8) * level.bw;
            if (sr / 8 >= level.bh) break;
            const std::int64_t j = firstRow[static_cast<std::size_t>(sr + 1)] - 1;
            const std::uint8_t* srcRow = src + j * w * 3;
            const std::int64_t inRow = (sr % 8) * layout.rowBytes;
            for (std::int64_t bc = 0; bc * 8 <= lastScaledColumn; ++bc) {
                const std::int64_t b = rowStart + bc;
                if (b >= grid) break;
                const std::int64_t offset = offsets[static_cast<std::size_t>(b)];
                if (offset < 0) continue;
                std::uint8_t* block = blocks + offset + inRow;
                const std::int64_t scEnd = std::min(bc * 8 + 8, lastScaledColumn + 1);
                for (std::int64_t sc = bc * 8; sc < scEnd; ++sc)
                    Copy3(block + (sc & 7) * 3,
                          srcRow + (firstColumn[static_cast<std::size_t>(sc + 1)] - 1) * 3);
            }
        }
    }
}

// Per level, every source column gets its byte offset inside its block row once, so the copy is
// one counted loop per block with no branches on the scaling.
struct LevelPlan::LevelTables {
    std::vector<std::int64_t> offsets;       // per grid block: where its bytes start, or -1
    std::vector<std::int64_t> blockColumns;  // first source column of block column bc, bc = 0..last + 1
    std::vector<std::int32_t> columnOffsets; // per source column: its pixel's offset in a block row
};

void LevelPlan::Decode(const std::uint8_t* blocks, std::uint8_t* out, const BlockLayout& layout) const {
    const std::int64_t w = width_, h = height_;
    std::vector<LevelTables> tables(levels_.size());
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        const Level& level = levels_[i];
        if (level.count == 0) continue;
        const std::int64_t c = level.c;
        LevelTables& t = tables[i];
        t.offsets = BlockOffsets(level, layout);
        const std::vector<std::int64_t> firstColumn = FirstSources(w, c);
        for (std::size_t sc = 0; sc + 1 < firstColumn.size(); sc += 8)
            t.blockColumns.push_back(firstColumn[sc]);
        t.blockColumns.push_back(w);
        t.columnOffsets.resize(static_cast<std::size_t>(w));
        for (std::int64_t k = 0; k < w; ++k)
            t.columnOffsets[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(((k * c / 100) & 7) * 3);
    }

    // Rows are independent (each row's pixels take their levels in ascending order within one
    // worker), so a large picture is shared out in bands.
    const std::int64_t parts =
        std::min<std::int64_t>(h, static_cast<std::int64_t>(PartsFor(static_cast<std::size_t>(w * h * 3))));
    RunParallel(static_cast<std::size_t>(parts), [&](std::size_t i) {
        const std::int64_t part = static_cast<std::int64_t>(i);
        DecodeRows(tables, blocks, out, layout, h * part / parts, h * (part + 1) / parts);
    });
}

void LevelPlan::DecodeRows(const std::vector<LevelTables>& tables, const std::uint8_t* blocks,
                           std::uint8_t* out, const BlockLayout& layout, std::int64_t firstRow,
                           std::int64_t endRow) const {
    const std::int64_t w = width_;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        const Level& level = levels_[i];
        if (level.count == 0) continue;
        const LevelTables& t = tables[i];
        const std::int64_t c = level.c, grid = level.bw * level.bh;
        const std::int64_t blockColumns = static_cast<std::int64_t>(t.blockColumns.size()) - 1;
        const std::int32_t* columns = t.columnOffsets.data();
        for (std::int64_t j = firstRow; j < endRow; ++j) {
            const std::int64_t scaledRow = j * c / 100;
            if (scaledRow / 8 >= level.bh) break;
            const std::int64_t rowStart = (scaledRow / 8) * level.bw;
            std::uint8_t* outRow = out + j * w * 3;
            const std::int64_t inRow = (scaledRow % 8) * layout.rowBytes;
            for (std::int64_t bc = 0; bc < blockColumns; ++bc) {
                const std::int64_t b = rowStart + bc;
                if (b >= grid) break;
                const std::int64_t offset = t.offsets[static_cast<std::size_t>(b)];
                if (offset < 0) continue;
                const std::uint8_t* block = blocks + offset + inRow;
                const std::int64_t kBegin = t.blockColumns[static_cast<std::size_t>(bc)];
                const std::int64_t kEnd = t.blockColumns[static_cast<std::size_t>(bc + 1)];
                if (c == 100) { // one source column per scaled column: the block row is one span
                    std::memcpy(outRow + kBegin * 3, block, static_cast<std::size_t>(kEnd - kBegin) * 3);
                    continue;
                }
                for (std::int64_t k = kBegin; k < kEnd; ++k)
                    Copy3(outRow + k * 3, block + columns[k]);
            }
        }
    }
}

namespace {

// Where scaled rows or columns of one level begin in the picture: the first source position of
// scaled position s, or the side for the position after the last one; from a table when there is
// one.
struct Sources {
    std::int64_t side, c, last; // last: the scaled position of the final source position
    const std::int32_t* table;

    Sources(std::int64_t sourceSide, std::int64_t level, const std::vector<std::int32_t>& firsts)
        : side(sourceSide), c(level), last((sourceSide - 1) * level / 100),
          table(firsts.empty() ? nullptr : firsts.data()) {}
    std::int64_t First(std::int64_t s) const {
        if (s > last) return side;
        return table ? table[s] : CeilDiv(s * 100, c);
    }
};

std::vector<std::int32_t> FirstsOf(std::int64_t side, std::int64_t c) {
    std::vector<std::int32_t> firsts(static_cast<std::size_t>((side - 1) * c / 100 + 1));
    for (std::size_t s = 0; s < firsts.size(); ++s)
        firsts[s] = static_cast<std::int32_t>(CeilDiv(static_cast<std::int64_t>(s) * 100, c));
    return firsts;
}

} // namespace

LevelPlan::BlockCoder::BlockCoder(const LevelPlan& plan)
    : plan_(plan), firstColumns_(plan.levels_.size()), firstRows_(plan.levels_.size()) {
    const std::int64_t w = plan.width_, h = plan.height_;
    const std::int64_t budget = std::max<std::int64_t>(std::int64_t{16} << 20, w * h * 3 / 16);
    std::int64_t spent = 0;
    for (std::size_t i = 0; i < plan.levels_.size(); ++i) {
        const Level& level = plan.levels_[i];
        const std::int64_t bytes = 4 * ((w - 1) * level.c / 100 + (h - 1) * level.c / 100 + 2);
        if (level.count == 0 || spent + bytes > budget) continue;
        spent += bytes;
        firstColumns_[i] = FirstsOf(w, level.c);
        firstRows_[i] = FirstsOf(h, level.c);
    }
}

// Calls visit(level index, block row, block column, position in the band) for blocks [first, end).
template <class Visit>
void LevelPlan::BlockCoder::ForBlocks(std::int64_t first, std::int64_t end, Visit visit) const {
    std::size_t i = 0;
    for (std::int64_t m = first; m < end; ++i) {
        const Level& level = plan_.levels_[i];
        if (m >= level.firstBlock + level.count) continue;
        // The level's blocks from m on, walking its bits from the word that holds block m.
        std::int64_t b = level.NeededBlock(m - level.firstBlock);
        std::size_t word = static_cast<std::size_t>(b / 64);
        std::uint64_t bits = level.needed[word] & (~0ULL << (b % 64));
        for (; m < end && m < level.firstBlock + level.count; ++m) {
            while (!bits)
                bits = level.needed[++word];
            b = static_cast<std::int64_t>(word) * 64 + std::countr_zero(bits);
            bits &= bits - 1;
            visit(i, b / level.bw, b % level.bw, m - first);
        }
    }
}

// The block keeps, for each of its scaled pixels, the last source pixel in row-major order that
// lands there. In-block column 0 of a block in column 0 is also where the edge column of the block
// row above lands; its own pixels come later and win where its scaled row exists.
void LevelPlan::BlockCoder::Gather(const std::uint8_t* src, std::int64_t first, std::int64_t end,
                                   std::uint8_t* band, std::int64_t rowBytes) const {
    const std::int64_t w = plan_.width_, h = plan_.height_;
    ForBlocks(first, end, [&](std::size_t i, std::int64_t br, std::int64_t bc, std::int64_t position) {
        const Level& level = plan_.levels_[i];
        const Sources columns(w, level.c, firstColumns_[i]), rows(h, level.c, firstRows_[i]);
        const bool edgeColumn = columns.last / 8 == level.bw;
        for (std::int64_t r = 0; r < 8; ++r) {
            std::uint8_t* to = band + r * rowBytes + position * 24;
            const std::int64_t sr = br * 8 + r;
            if (sr <= rows.last) {
                const std::uint8_t* srcRow = src + (rows.First(sr + 1) - 1) * w * 3;
                const std::int64_t scEnd = std::min(bc * 8 + 8, columns.last + 1);
                for (std::int64_t sc = bc * 8; sc < scEnd; ++sc)
                    Copy3(to + (sc - bc * 8) * 3, srcRow + (columns.First(sc + 1) - 1) * 3);
            } else if (bc == 0 && edgeColumn && br > 0 && sr - 8 <= rows.last) {
                const std::int64_t j = rows.First(sr - 8 + 1) - 1;
                Copy3(to, src + (j * w + w - 1) * 3);
            }
        }
    });
}

void LevelPlan::BlockCoder::Scatter(const std::uint8_t* band, std::int64_t rowBytes, std::int64_t first,
                                    std::int64_t end, std::uint8_t* out) const {
    const std::int64_t w = plan_.width_, h = plan_.height_;
    ForBlocks(first, end, [&](std::size_t i, std::int64_t br, std::int64_t bc, std::int64_t position) {
        const Level& level = plan_.levels_[i];
        const Sources columns(w, level.c, firstColumns_[i]), rows(h, level.c, firstRows_[i]);
        const std::int64_t kBegin = columns.First(bc * 8), kEnd = columns.First(bc * 8 + 8);
        const std::int64_t scEnd = std::min(bc * 8 + 8, columns.last + 1);
        const std::size_t spanBytes = static_cast<std::size_t>(kEnd - kBegin) * 3;
        for (std::int64_t r = 0; r < 8 && br * 8 + r <= rows.last; ++r) {
            const std::uint8_t* from = band + r * rowBytes + position * 24;
            const std::int64_t sr = br * 8 + r;
            const std::int64_t jBegin = rows.First(sr), jEnd = rows.First(sr + 1);
            std::uint8_t* firstRow = out + (jBegin * w + kBegin) * 3;
            if (level.c == 100) {
                std::memcpy(firstRow, from, spanBytes);
            } else {
                // Source columns on one scaled column are the same pixel again.
                std::uint8_t* to = firstRow;
                for (std::int64_t sc = bc * 8; sc < scEnd; ++sc)
                    for (std::int64_t k = columns.First(sc), kNext = columns.First(sc + 1); k < kNext;
                         ++k, to += 3)
                        Copy3(to, from + (sc - bc * 8) * 3);
            }
            // Source rows on the same scaled row are the same pixels again.
            for (std::int64_t j = jBegin + 1; j < jEnd; ++j)
                std::memcpy(out + (j * w + kBegin) * 3, firstRow, spanBytes);
        }
        if (bc != 0 || columns.last / 8 != level.bw || br == 0) return;
        const std::int64_t edgeBegin = columns.First(columns.last);
        for (std::int64_t r = 0; r < 8 && (br - 1) * 8 + r <= rows.last; ++r) {
            const std::uint8_t* from = band + r * rowBytes + position * 24;
            const std::int64_t sr = (br - 1) * 8 + r;
            for (std::int64_t j = rows.First(sr); j < rows.First(sr + 1); ++j)
                for (std::int64_t k = edgeBegin; k < w; ++k)
                    Copy3(out + (j * w + k) * 3, from);
        }
    });
}

} // namespace zkr
