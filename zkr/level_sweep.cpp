#include "zkr/level_sweep.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace zkr {
namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// A rectangle of the map that one record paints: rows [rowBegin, rowEnd), columns [colBegin,
// colEnd), inside the picture. A record gives at most three; pieces keep their records' order.
struct Piece {
    std::int32_t rowBegin, rowEnd;
    std::int32_t colBegin, colEnd; // columns first, then (once known) their places in the column list
    std::uint8_t level;
};

// A record's runs, linear in the row-major map, as rectangles. Runs at least as wide as the picture
// touch one another, so together they are one span: a part row, whole rows and a part row. A
// narrower run starts in one column of every row it covers and may run on into the next row.
void AddPieces(const ZKR_RECT& r, std::int64_t w, std::int64_t h, std::vector<Piece>& pieces) {
    if (r.width <= 0 || r.height <= 0) return;
    const auto add = [&](std::int64_t r0, std::int64_t r1, std::int64_t c0, std::int64_t c1) {
        r0 = std::max<std::int64_t>(r0, 0), r1 = std::min(r1, h);
        c0 = std::max<std::int64_t>(c0, 0), c1 = std::min(c1, w);
        if (r0 < r1 && c0 < c1)
            pieces.push_back({static_cast<std::int32_t>(r0), static_cast<std::int32_t>(r1),
                              static_cast<std::int32_t>(c0), static_cast<std::int32_t>(c1),
                              static_cast<std::uint8_t>(r.density)});
    };
    const std::int64_t x = r.x, y = r.y, runLength = r.width, runs = r.height;
    if (runLength >= w) {
        const std::int64_t from = std::max<std::int64_t>(y * w + x, 0);
        const std::int64_t to = std::min((y + runs - 1) * w + x + runLength, w * h);
        if (from >= to) return;
        const std::int64_t firstRow = from / w, lastRow = (to - 1) / w;
        if (firstRow == lastRow) {
            add(firstRow, firstRow + 1, from % w, (to - 1) % w + 1);
            return;
        }
        add(firstRow, firstRow + 1, from % w, w);
        add(firstRow + 1, lastRow, 0, w);
        add(lastRow, lastRow + 1, 0, (to - 1) % w + 1);
        return;
    }
    const std::int64_t rowShift = FloorDiv(x, w), column = x - rowShift * w, top = y + rowShift;
    add(top, top + runs, column, column + runLength);
    if (column + runLength > w) add(top + 1, top + runs + 1, 0, column + runLength - w);
}

// For every column segment, the latest piece that covers it among those present. Each piece sits
// in the heaps of the O(log n) nodes that make up its segments; a node's heap is a max-heap of
// piece numbers whose removed entries are dropped when they come to the top, and `best` holds the
// latest present piece anywhere in the node's subtree, so a part of the row that no later piece
// breaks up is read off in one step.
class CoverTree {
public:
    CoverTree(std::size_t segments, const std::vector<bool>& present) : present_(present) {
        while (leaves_ < segments)
            leaves_ *= 2;
        heaps_.resize(2 * leaves_);
        top_.assign(2 * leaves_, -1);
        best_.assign(2 * leaves_, -1);
    }

    // Puts the piece over segments [from, to), or takes a piece away that is no longer present.
    void Add(std::int32_t piece, std::size_t from, std::size_t to) { Update(from, to, piece); }
    void Remove(std::size_t from, std::size_t to) { Update(from, to, -1); }

    using Span = std::pair<std::size_t, std::size_t>; // segments [first, second)

    // levels[s] for s in the spans (ascending, apart): the level of the latest present piece over
    // s, or background. One walk down the tree serves all the spans.
    void Read(const std::vector<Span>& spans, const std::vector<Piece>& pieces, std::uint8_t background,
              std::vector<std::uint8_t>& levels) {
        if (!spans.empty())
            Read(1, 0, leaves_, spans.data(), spans.data() + spans.size(), -1, pieces, background, levels);
    }

private:
    std::int32_t Top(std::size_t node) {
        std::vector<std::int32_t>& heap = heaps_[node];
        while (!heap.empty() && !present_[static_cast<std::size_t>(heap.front())]) {
            std::pop_heap(heap.begin(), heap.end());
            heap.pop_back();
        }
        return heap.empty() ? -1 : heap.front();
    }

    // best_ from the node's own top and its children's; the node's heap is as it was.
    void Refresh(std::size_t node) {
        best_[node] = top_[node];
        if (node < leaves_) best_[node] = std::max({best_[node], best_[2 * node], best_[2 * node + 1]});
    }

    // The nodes that make up [from, to), found from the leaves up; then the nodes above them.
    void Update(std::size_t from, std::size_t to, std::int32_t piece) {
        std::size_t lo = from + leaves_, hi = to + leaves_;
        const std::size_t first = lo, last = hi - 1;
        std::size_t highest = 0; // the level above the leaves of the highest node put
        for (std::size_t level = 0; lo < hi; lo /= 2, hi /= 2, ++level) {
            if (lo & 1) {
                Put(lo++, piece);
                highest = level;
            }
            if (hi & 1) {
                Put(--hi, piece);
                highest = level;
            }
        }
        // The nodes put hang below the two edges: up both together; once past the highest node
        // put, when neither edge changes, nothing above them does.
        std::size_t level = 1;
        for (std::size_t left = first / 2, right = last / 2; left > 0; left /= 2, right /= 2, ++level) {
            const std::int32_t leftBefore = best_[left], rightBefore = best_[right];
            Refresh(left);
            if (right != left) Refresh(right);
            if (level > highest && best_[left] == leftBefore && best_[right] == rightBefore) break;
        }
    }

    void Put(std::size_t node, std::int32_t piece) {
        if (piece >= 0) {
            heaps_[node].push_back(piece);
            std::push_heap(heaps_[node].begin(), heaps_[node].end());
        }
        top_[node] = Top(node);
        Refresh(node);
    }

    // spans [begin, end) all meet the node's segments [lo, hi).
    void Read(std::size_t node, std::size_t lo, std::size_t hi, const Span* begin, const Span* end,
              std::int32_t above, const std::vector<Piece>& pieces, std::uint8_t background,
              std::vector<std::uint8_t>& levels) {
        above = std::max(above, top_[node]); // up to date: every node that held a removed piece is refreshed
        if (hi - lo == 1 || best_[node] <= above) {
            const std::uint8_t level = above < 0 ? background : pieces[static_cast<std::size_t>(above)].level;
            for (const Span* span = begin; span != end; ++span) {
                const std::size_t from = std::max(lo, span->first), to = std::min(hi, span->second);
                if (to - from == 1)
                    levels[from] = level;
                else
                    std::memset(levels.data() + from, level, to - from);
            }
            return;
        }
        const std::size_t mid = (lo + hi) / 2;
        const Span* leftEnd =
            std::partition_point(begin, end, [&](const Span& span) { return span.first < mid; });
        const Span* rightBegin =
            std::partition_point(begin, end, [&](const Span& span) { return span.second <= mid; });
        if (begin != leftEnd) Read(2 * node, lo, mid, begin, leftEnd, above, pieces, background, levels);
        if (rightBegin != end)
            Read(2 * node + 1, mid, hi, rightBegin, end, above, pieces, background, levels);
    }

    const std::vector<bool>& present_;
    std::size_t leaves_ = 1;
    std::vector<std::vector<std::int32_t>> heaps_;
    std::vector<std::int32_t> top_;  // the node's own latest present piece, or -1
    std::vector<std::int32_t> best_; // the latest present piece in the node's subtree, or -1
};

} // namespace

void SweepLevelMap(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects,
                   const std::function<bool(std::int64_t, std::int64_t, const std::vector<std::int64_t>&,
                                            const std::vector<std::uint8_t>&)>& band) {
    const std::int64_t w = width, h = height;
    std::vector<Piece> pieces;
    for (int i = 0; i < rectCount; ++i)
        AddPieces(rects[i], w, h, pieces);

    // The columns where pieces begin or end, and each piece's columns as places in that list.
    std::vector<std::int64_t> columns;
    if (w < 16 * static_cast<std::int64_t>(pieces.size())) { // a bit per column is the smaller
        std::vector<std::uint64_t> edges(static_cast<std::size_t>(w / 64 + 1), 0);
        const auto mark = [&](std::int64_t column) { edges[column / 64] |= 1ULL << (column % 64); };
        mark(0);
        mark(w);
        for (const Piece& p : pieces) {
            mark(p.colBegin);
            mark(p.colEnd);
        }
        std::vector<std::int32_t> before(edges.size());
        std::int32_t count = 0;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            before[i] = count;
            count += std::popcount(edges[i]);
            for (std::uint64_t bits = edges[i]; bits; bits &= bits - 1)
                columns.push_back(static_cast<std::int64_t>(i) * 64 + std::countr_zero(bits));
        }
        for (Piece& p : pieces)
            for (std::int32_t* column : {&p.colBegin, &p.colEnd}) {
                const std::size_t word = static_cast<std::size_t>(*column / 64);
                *column = before[word] + std::popcount(edges[word] & ((1ULL << (*column % 64)) - 1));
            }
    } else {
        columns = {0, w};
        columns.reserve(2 * pieces.size() + 2);
        for (const Piece& p : pieces) {
            columns.push_back(p.colBegin);
            columns.push_back(p.colEnd);
        }
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
        columns.shrink_to_fit();
        for (Piece& p : pieces)
            for (std::int32_t* column : {&p.colBegin, &p.colEnd})
                *column = static_cast<std::int32_t>(
                    std::lower_bound(columns.begin(), columns.end(), *column) - columns.begin());
    }
    const std::size_t segments = columns.size() - 1;

    // Pieces in order of the row they begin at, and of the row after their last.
    const auto byRow = [&](std::int32_t Piece::*row) {
        std::vector<std::int32_t> order(pieces.size());
        if (h < 4 * static_cast<std::int64_t>(pieces.size())) { // counted out row by row
            std::vector<std::int32_t> at(static_cast<std::size_t>(h) + 2, 0);
            for (const Piece& p : pieces)
                ++at[static_cast<std::size_t>(p.*row) + 1];
            for (std::size_t r = 1; r < at.size(); ++r)
                at[r] += at[r - 1];
            for (std::size_t i = 0; i < pieces.size(); ++i)
                order[static_cast<std::size_t>(at[static_cast<std::size_t>(pieces[i].*row)]++)] =
                    static_cast<std::int32_t>(i);
        } else {
            for (std::size_t i = 0; i < pieces.size(); ++i)
                order[i] = static_cast<std::int32_t>(i);
            std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
                return pieces[static_cast<std::size_t>(a)].*row < pieces[static_cast<std::size_t>(b)].*row;
            });
        }
        return order;
    };
    const std::vector<std::int32_t> starts = byRow(&Piece::rowBegin), ends = byRow(&Piece::rowEnd);
    const auto rowOf = [&](std::int32_t piece, std::int32_t Piece::*row) {
        return std::int64_t{pieces[static_cast<std::size_t>(piece)].*row};
    };

    std::vector<bool> present(pieces.size(), false);
    CoverTree tree(segments, present);
    const auto background = static_cast<std::uint8_t>(backgroundLevel);
    std::vector<std::uint8_t> levels(segments, background);
    std::vector<std::uint64_t> changed; // column segments [from, to) as from << 32 | to
    std::vector<std::int32_t> changes(segments + 1);
    std::vector<CoverTree::Span> spans;
    std::size_t nextStart = 0, nextEnd = 0;
    std::int64_t row = 0;
    while (row < h) {
        // Rows stay alike until a piece begins or ends.
        std::int64_t next = h;
        if (nextStart < starts.size()) next = std::min(next, rowOf(starts[nextStart], &Piece::rowBegin));
        if (nextEnd < ends.size()) next = std::min(next, rowOf(ends[nextEnd], &Piece::rowEnd));
        if (next > row) {
            if (!band(row, next, columns, levels)) return;
            row = next;
            if (row >= h) break;
        }
        changed.clear();
        for (; nextEnd < ends.size() && rowOf(ends[nextEnd], &Piece::rowEnd) == row; ++nextEnd) {
            const std::int32_t i = ends[nextEnd];
            const Piece& p = pieces[static_cast<std::size_t>(i)];
            present[static_cast<std::size_t>(i)] = false;
            tree.Remove(static_cast<std::size_t>(p.colBegin), static_cast<std::size_t>(p.colEnd));
            changed.push_back(static_cast<std::uint64_t>(p.colBegin) << 32 |
                              static_cast<std::uint64_t>(p.colEnd));
        }
        for (; nextStart < starts.size() && rowOf(starts[nextStart], &Piece::rowBegin) == row; ++nextStart) {
            const std::int32_t i = starts[nextStart];
            const Piece& p = pieces[static_cast<std::size_t>(i)];
            present[static_cast<std::size_t>(i)] = true;
            tree.Add(i, static_cast<std::size_t>(p.colBegin), static_cast<std::size_t>(p.colEnd));
            changed.push_back(static_cast<std::uint64_t>(p.colBegin) << 32 |
                              static_cast<std::uint64_t>(p.colEnd));
        }
        // Only the columns of pieces that came or went can have changed: the merged spans of those
        // pieces, found by sorting them, or by counting over the segments when they are many.
        spans.clear();
        if (changed.size() > segments / 4) {
            for (const std::uint64_t span : changed) {
                ++changes[span >> 32];
                --changes[span & 0xFFFFFFFFu];
            }
            std::int64_t depth = 0;
            std::size_t from = 0;
            for (std::size_t segment = 0; segment <= segments; ++segment) {
                const std::int64_t before = depth;
                depth += changes[segment];
                changes[segment] = 0;
                if (before == 0 && depth > 0) from = segment;
                if (before > 0 && depth == 0) spans.emplace_back(from, segment);
            }
        } else {
            std::sort(changed.begin(), changed.end());
            for (std::size_t i = 0; i < changed.size();) {
                const std::size_t from = changed[i] >> 32;
                std::size_t to = changed[i] & 0xFFFFFFFFu;
                for (++i; i < changed.size() && (changed[i] >> 32) <= to; ++i)
                    to = std::max<std::size_t>(to, changed[i] & 0xFFFFFFFFu);
                spans.emplace_back(from, to);
            }
        }
        tree.Read(spans, pieces, background, levels);
    }
}

namespace {

// The first place after s whose level differs from levels[s], or the end.
std::size_t RunEnd(const std::vector<std::uint8_t>& levels, std::size_t s) {
    const std::uint8_t level = levels[s];
    const std::uint64_t pattern = 0x0101010101010101ULL * level;
    std::size_t e = s + 1;
    for (; e + 8 <= levels.size(); e += 8) {
        std::uint64_t word;
        std::memcpy(&word, levels.data() + e, 8);
        if (const std::uint64_t diff = word ^ pattern)
            return e + static_cast<std::size_t>(std::countr_zero(diff) >> 3);
    }
    while (e < levels.size() && levels[e] == level)
        ++e;
    return e;
}

// The needed blocks of one grid, gathered block row by block row as the bands go by. Blocks are
// numbered within the grid, so the edge column of a block row (one past its last block) is the
// first block of the next row, as in the coding; numbers at or past the grid's end are dropped.
class GridMarks {
public:
    GridMarks(const LevelGrid& grid, std::size_t index,
              const std::function<bool(std::size_t, std::int64_t, std::int64_t)>& needed)
        : grid_(grid), index_(index), needed_(needed) {}

    // The band covers block rows [firstRow, lastRow] (lastRow below bh), and in each of them the
    // block columns of runs (ascending, each [begin, end) with end up to bw + 1).
    bool Add(std::int64_t firstRow, std::int64_t lastRow,
             const std::vector<std::pair<std::int64_t, std::int64_t>>& runs) {
        while (open_ >= 0 && open_ < firstRow)
            if (!Close()) return false;
        if (open_ < 0) open_ = firstRow;
        Append(firstRow, runs);
        for (std::int64_t r = firstRow + 1; r <= lastRow; ++r) {
            if (!Close()) return false;
            open_ = r;
            Append(r, runs);
        }
        return true;
    }

    bool Finish() {
        while (open_ >= 0)
            if (!Close()) return false;
        return true;
    }

private:
    void Append(std::int64_t row, const std::vector<std::pair<std::int64_t, std::int64_t>>& runs) {
        const std::int64_t base = row * grid_.bw;
        for (const auto& [begin, end] : runs)
            marks_.emplace_back(base + begin, base + end);
        if (marks_.size() > 2 * merged_ + 64) Merge();
    }

    void Merge() {
        std::sort(marks_.begin(), marks_.end());
        std::size_t kept = 0;
        for (const auto& mark : marks_) {
            if (kept > 0 && mark.first <= marks_[kept - 1].second)
                marks_[kept - 1].second = std::max(marks_[kept - 1].second, mark.second);
            else
                marks_[kept++] = mark;
        }
        marks_.resize(kept);
        merged_ = kept;
    }

    // Hands on the open row's blocks; a mark in the next row's first block stays, and that row
    // becomes the open one.
    bool Close() {
        Merge();
        const std::int64_t rowEnd = (open_ + 1) * grid_.bw, gridEnd = grid_.bw * grid_.bh;
        std::size_t kept = 0;
        for (const auto& [begin, end] : marks_) {
            const std::int64_t to = std::min(end, rowEnd);
            if (begin < to && !needed_(index_, begin, to)) return false;
            if (end > rowEnd && rowEnd < gridEnd)
                marks_[kept++] = {std::max(begin, rowEnd), std::min(end, gridEnd)};
        }
        marks_.resize(kept);
        merged_ = kept;
        open_ = kept > 0 ? open_ + 1 : -1;
        return true;
    }

    LevelGrid grid_;
    std::size_t index_;
    const std::function<bool(std::size_t, std::int64_t, std::int64_t)>& needed_;
    std::int64_t open_ = -1; // the block row being gathered, or -1
    std::vector<std::pair<std::int64_t, std::int64_t>> marks_;
    std::size_t merged_ = 0;
};

} // namespace

void ForNeededBlocks(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects,
                     const std::vector<LevelGrid>& grids,
                     const std::function<bool(std::size_t, std::int64_t, std::int64_t)>& needed) {
    int gridOfLevel[256];
    std::fill(std::begin(gridOfLevel), std::end(gridOfLevel), -1);
    std::vector<GridMarks> marks;
    marks.reserve(grids.size());
    for (std::size_t i = 0; i < grids.size(); ++i) {
        gridOfLevel[grids[i].c] = static_cast<int>(i);
        marks.emplace_back(grids[i], i, needed);
    }
    std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> runs(grids.size());
    std::vector<std::size_t> touched;
    bool going = true;
    SweepLevelMap(
        width, height, backgroundLevel, rectCount, rects,
        [&](std::int64_t firstRow, std::int64_t endRow, const std::vector<std::int64_t>& columns,
            const std::vector<std::uint8_t>& levels) {
            // The block columns each level's runs reach in these rows.
            touched.clear();
            for (std::size_t s = 0; s < levels.size();) {
                const std::size_t e = RunEnd(levels, s);
                const int g = gridOfLevel[levels[s]];
                if (g >= 0) {
                    const std::int64_t c = grids[static_cast<std::size_t>(g)].c;
                    const std::int64_t begin = columns[s] * c / 800, end = (columns[e] - 1) * c / 800 + 1;
                    auto& list = runs[static_cast<std::size_t>(g)];
                    if (list.empty()) touched.push_back(static_cast<std::size_t>(g));
                    if (!list.empty() && begin <= list.back().second)
                        list.back().second = std::max(list.back().second, end);
                    else
                        list.emplace_back(begin, end);
                }
                s = e;
            }
            for (const std::size_t g : touched) {
                const LevelGrid& grid = grids[g];
                const std::int64_t firstBlockRow = firstRow * grid.c / 800;
                const std::int64_t lastBlockRow = std::min((endRow - 1) * grid.c / 800, grid.bh - 1);
                if (firstBlockRow <= lastBlockRow && !marks[g].Add(firstBlockRow, lastBlockRow, runs[g]))
                    going = false;
                runs[g].clear();
            }
            return going;
        });
    for (std::size_t g = 0; going && g < marks.size(); ++g)
        going = marks[g].Finish();
}

} // namespace zkr
