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

// Calls span(from, to) for each span of the map that a record paints, its run i covering
// [(y + i) x W + x, + width), clipped to the map. Runs of a record at least as wide as the
// picture touch one another, so they come as one span: a huge record is one span, not one per row.
template <class Span> void ForEachSpan(const ZKR_RECT& r, std::int64_t w, std::int64_t total, Span span) {
    if (r.width <= 0 || r.height <= 0) return;
    const std::int64_t x = r.x, y = r.y, runLength = r.width, runs = r.height;
    const std::int64_t first = std::max<std::int64_t>(0, FloorDiv(-(x + runLength), w) + 1 - y);
    const std::int64_t end = std::min<std::int64_t>(runs, CeilDiv(total - x, w) - y);
    if (first >= end) return;
    const auto clipped = [&](std::int64_t from, std::int64_t to) {
        from = std::max<std::int64_t>(from, 0);
        to = std::min(to, total);
        if (from < to) span(from, to);
    };
    if (runLength >= w) {
        clipped((y + first) * w + x, (y + end - 1) * w + x + runLength);
        return;
    }
    for (std::int64_t i = first; i < end; ++i)
        clipped((y + i) * w + x, (y + i) * w + x + runLength);
}

// At least the number of bytes a record paints, without visiting its runs.
std::int64_t PaintBound(const ZKR_RECT& r, std::int64_t w, std::int64_t total) {
    if (r.width <= 0 || r.height <= 0) return 0;
    return std::min<std::int64_t>(total, std::int64_t{r.height} * std::min<std::int64_t>(r.width, w));
}

// First index at or after k whose byte differs from row[k], or n.
std::int64_t RunEnd(const std::uint8_t* row, std::int64_t k, std::int64_t n) {
    const std::uint8_t value = row[k];
    const std::uint64_t pattern = 0x0101010101010101ULL * value;
    while (k + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, row + k, 8);
        if (const std::uint64_t diff = word ^ pattern) return k + (std::countr_zero(diff) >> 3);
        k += 8;
    }
    while (k < n && row[k] == value)
        ++k;
    return k;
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

std::vector<std::uint8_t> PaintLevelMapInOrder(int width, int height, int backgroundLevel, int rectCount,
                                               const ZKR_RECT* rects) {
    const std::int64_t total = std::int64_t{width} * height;
    std::vector<std::uint8_t> map(static_cast<std::size_t>(total),
                                  static_cast<std::uint8_t>(backgroundLevel));
    for (int i = 0; i < rectCount; ++i)
        ForEachSpan(rects[i], width, total, [&](std::int64_t from, std::int64_t to) {
            std::memset(map.data() + from, rects[i].density, static_cast<std::size_t>(to - from));
        });
    return map;
}

// The last record to paint a position is the one that holds it, so painting from the last record
// back, each position once, gives the same map; a link from every painted position to the next
// unpainted one lets the spans skip what later records already hold.
std::vector<std::uint8_t> PaintLevelMapLastFirst(int width, int height, int backgroundLevel, int rectCount,
                                                 const ZKR_RECT* rects) {
    const std::int64_t total = std::int64_t{width} * height;
    std::vector<std::uint8_t> map(static_cast<std::size_t>(total),
                                  static_cast<std::uint8_t>(backgroundLevel));
    std::vector<std::uint32_t> next(static_cast<std::size_t>(total) + 1);
    for (std::size_t p = 0; p < next.size(); ++p)
        next[p] = static_cast<std::uint32_t>(p);
    const auto unpainted = [&](std::uint32_t p) {
        while (next[p] != p) {
            next[p] = next[next[p]];
            p = next[p];
        }
        return p;
    };
    for (int i = rectCount - 1; i >= 0; --i)
        ForEachSpan(rects[i], width, total, [&](std::int64_t from, std::int64_t to) {
            for (std::uint32_t p = unpainted(static_cast<std::uint32_t>(from)); p < to; p = unpainted(p)) {
                map[p] = static_cast<std::uint8_t>(rects[i].density);
                next[p] = p + 1;
            }
        });
    return map;
}

std::vector<std::uint8_t> BuildLevelMap(int width, int height, int backgroundLevel, int rectCount,
                                        const ZKR_RECT* rects) {
    // Painting in order costs the records' total area, which overlapping records from elsewhere
    // can make thousands of times the picture; last-first costs each position once.
    const std::int64_t total = std::int64_t{width} * height;
    std::int64_t painted = 0;
    for (int i = 0; i < rectCount && painted <= 8 * total; ++i)
        painted += PaintBound(rects[i], width, total);
    return painted <= 8 * total ? PaintLevelMapInOrder(width, height, backgroundLevel, rectCount, rects)
                                : PaintLevelMapLastFirst(width, height, backgroundLevel, rectCount, rects);
}

LevelPlan::LevelPlan(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects)
    : width_(width), height_(height) {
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
        CheckLevel(rects[i].density, "the density of record " + std::to_string(i + 1));
        used[rects[i].density] = true;
    }

    int slotOfLevel[101];
    std::fill(std::begin(slotOfLevel), std::end(slotOfLevel), -1);
    for (int c = 1; c <= 100; ++c) {
        if (!used[c]) continue;
        Level level;
        level.c = c;
        const std::int64_t sw = std::int64_t{c} * width / 100, sh = std::int64_t{c} * height / 100;
        level.bw = (sw + 7) / 8;
        level.bh = (sh + 7) / 8;
        level.index.assign(static_cast<std::size_t>(level.bw * level.bh), 0);
        slotOfLevel[c] = static_cast<int>(levels_.size());
        levels_.push_back(std::move(level));
    }

    MarkNeededBlocks(BuildLevelMap(width, height, backgroundLevel, rectCount, rects), slotOfLevel);

    for (Level& level : levels_) {
        level.firstBlock = blockCount_;
        std::int32_t next = 0;
        for (std::size_t b = 0; b < level.index.size(); ++b) {
            if (!level.index[b]) {
                level.index[b] = -1;
                continue;
            }
            level.index[b] = next++;
            level.needed.push_back(static_cast<std::int32_t>(b));
        }
        blockCount_ += next;
    }
}

// One scan of the map for all levels at once: each run of equal bytes in a row marks the span of
// block columns it covers in its level's grid.
void LevelPlan::MarkNeededBlocks(const std::vector<std::uint8_t>& map, const int (&slotOfLevel)[101]) {
    const std::int64_t w = width_;
    for (std::int64_t j = 0; j < height_; ++j) {
        const std::uint8_t* row = map.data() + j * w;
        for (std::int64_t k = 0; k < w;) {
            const std::int64_t end = RunEnd(row, k, w);
            const int slot = slotOfLevel[row[k]];
            if (slot >= 0) {
                Level& level = levels_[static_cast<std::size_t>(slot)];
                const std::int64_t c = level.c;
                const std::int64_t blockRow = j * c / 800;
                if (blockRow < level.bh) {
                    const std::int64_t grid = level.bw * level.bh;
                    const std::int64_t rowStart = blockRow * level.bw;
                    // A block column of bw is the edge column: its number is the next row's first block.
                    const std::int64_t last = std::min(rowStart + (end - 1) * c / 800, grid - 1);
                    for (std::int64_t b = rowStart + k * c / 800; b <= last; ++b)
                        level.index[static_cast<std::size_t>(b)] = 1;
                }
            }
            k = end;
        }
    }
}

std::vector<std::int64_t> LevelPlan::BlockOffsets(const Level& level, const BlockLayout& layout) const {
    std::vector<std::int64_t> offsets(level.index.size());
    for (std::size_t b = 0; b < offsets.size(); ++b)
        offsets[b] = level.index[b] < 0 ? -1 : layout.Start(level.firstBlock + level.index[b]);
    return offsets;
}

// Of the source pixels that land on one scaled pixel, the last in row-major order is the one the
// block keeps; only the last row of each scaled row and the last column of each scaled column are
// visited, in row-major order, which leaves every block byte as the full pass would.
void LevelPlan::Encode(const std::uint8_t* src, std::uint8_t* blocks, const BlockLayout& layout) const {
    const std::int64_t w = width_, h = height_;
    for (const Level& level : levels_) {
        if (level.index.empty()) continue;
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
        if (level.index.empty()) continue;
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
        if (level.index.empty()) continue;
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

LevelPlan::BlockCoder::BlockCoder(const LevelPlan& plan) : plan_(plan), tables_(plan.levels_.size()) {
    const std::int64_t w = plan.width_, h = plan.height_;
    for (std::size_t i = 0; i < plan.levels_.size(); ++i) {
        const Level& level = plan.levels_[i];
        if (level.needed.empty()) continue;
        Tables& t = tables_[i];
        t.firstColumn = FirstSources(w, level.c);
        t.firstRow = FirstSources(h, level.c);
        t.columnOffsets.resize(static_cast<std::size_t>(w));
        for (std::int64_t k = 0; k < w; ++k)
            t.columnOffsets[static_cast<std::size_t>(k)] =
                static_cast<std::int32_t>(((k * level.c / 100) & 7) * 3);
        const std::int64_t lastScaledColumn = static_cast<std::int64_t>(t.firstColumn.size()) - 2;
        t.edgeColumn = lastScaledColumn / 8 == level.bw;
    }
}

// Calls visit(level, tables, block row, block column, position in the band) for blocks [first, end).
template <class Visit>
void LevelPlan::BlockCoder::ForBlocks(std::int64_t first, std::int64_t end, Visit visit) const {
    std::size_t i = 0;
    for (std::int64_t m = first; m < end; ++m) {
        while (m >= plan_.levels_[i].firstBlock + static_cast<std::int64_t>(plan_.levels_[i].needed.size()))
            ++i;
        const Level& level = plan_.levels_[i];
        const std::int64_t b = level.needed[static_cast<std::size_t>(m - level.firstBlock)];
        visit(level, tables_[i], b / level.bw, b % level.bw, m - first);
    }
}

// The block keeps, for each of its scaled pixels, the last source pixel in row-major order that
// lands there. In-block column 0 of a block in column 0 is also where the edge column of the block
// row above lands; its own pixels come later and win where its scaled row exists.
void LevelPlan::BlockCoder::Gather(const std::uint8_t* src, std::int64_t first, std::int64_t end,
                                   std::uint8_t* band, std::int64_t rowBytes) const {
    const std::int64_t w = plan_.width_;
    ForBlocks(first, end,
              [&](const Level&, const Tables& t, std::int64_t br, std::int64_t bc, std::int64_t position) {
                  const std::int64_t lastScaledRow = static_cast<std::int64_t>(t.firstRow.size()) - 2;
                  const std::int64_t lastScaledColumn = static_cast<std::int64_t>(t.firstColumn.size()) - 2;
                  for (std::int64_t r = 0; r < 8; ++r) {
                      std::uint8_t* to = band + r * rowBytes + position * 24;
                      const std::int64_t sr = br * 8 + r;
                      if (sr <= lastScaledRow) {
                          const std::uint8_t* srcRow =
                              src + (t.firstRow[static_cast<std::size_t>(sr + 1)] - 1) * w * 3;
                          const std::int64_t scEnd = std::min(bc * 8 + 8, lastScaledColumn + 1);
                          for (std::int64_t sc = bc * 8; sc < scEnd; ++sc)
                              Copy3(to + (sc - bc * 8) * 3,
                                    srcRow + (t.firstColumn[static_cast<std::size_t>(sc + 1)] - 1) * 3);
                      } else if (bc == 0 && t.edgeColumn && br > 0 && sr - 8 <= lastScaledRow) {
                          const std::int64_t j = t.firstRow[static_cast<std::size_t>(sr - 8 + 1)] - 1;
                          Copy3(to, src + (j * w + w - 1) * 3);
                      }
                  }
              });
}

void LevelPlan::BlockCoder::Scatter(const std::uint8_t* band, std::int64_t rowBytes, std::int64_t first,
                                    std::int64_t end, std::uint8_t* out) const {
    const std::int64_t w = plan_.width_;
    ForBlocks(
        first, end,
        [&](const Level& level, const Tables& t, std::int64_t br, std::int64_t bc, std::int64_t position) {
            const std::int64_t lastScaledRow = static_cast<std::int64_t>(t.firstRow.size()) - 2;
            const std::int64_t lastScaledColumn = static_cast<std::int64_t>(t.firstColumn.size()) - 2;
            const std::int64_t kBegin = t.firstColumn[static_cast<std::size_t>(bc * 8)];
            const std::int64_t kEnd =
                bc * 8 + 8 > lastScaledColumn ? w : t.firstColumn[static_cast<std::size_t>(bc * 8 + 8)];
            const std::size_t spanBytes = static_cast<std::size_t>(kEnd - kBegin) * 3;
            for (std::int64_t r = 0; r < 8 && br * 8 + r <= lastScaledRow; ++r) {
                const std::uint8_t* from = band + r * rowBytes + position * 24;
                const std::int64_t sr = br * 8 + r;
                const std::int64_t jBegin = t.firstRow[static_cast<std::size_t>(sr)];
                const std::int64_t jEnd = t.firstRow[static_cast<std::size_t>(sr + 1)];
                std::uint8_t* firstRow = out + (jBegin * w + kBegin) * 3;
                if (level.c == 100) {
                    std::memcpy(firstRow, from, spanBytes);
                } else {
                    const std::int32_t* columns = t.columnOffsets.data();
                    for (std::int64_t k = kBegin; k < kEnd; ++k)
                        Copy3(out + (jBegin * w + k) * 3, from + columns[k]);
                }
                // Source rows on the same scaled row are the same pixels again.
                for (std::int64_t j = jBegin + 1; j < jEnd; ++j)
                    std::memcpy(out + (j * w + kBegin) * 3, firstRow, spanBytes);
            }
            if (bc != 0 || !t.edgeColumn || br == 0) return;
            const std::int64_t edgeBegin = t.firstColumn[static_cast<std::size_t>(lastScaledColumn)];
            for (std::int64_t r = 0; r < 8 && (br - 1) * 8 + r <= lastScaledRow; ++r) {
                const std::uint8_t* from = band + r * rowBytes + position * 24;
                const std::int64_t sr = (br - 1) * 8 + r;
                for (std::int64_t j = t.firstRow[static_cast<std::size_t>(sr)];
                     j < t.firstRow[static_cast<std::size_t>(sr + 1)]; ++j)
                    for (std::int64_t k = edgeBegin; k < w; ++k)
                        Copy3(out + (j * w + k) * 3, from);
            }
        });
}

} // namespace zkr
