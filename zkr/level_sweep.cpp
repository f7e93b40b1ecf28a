#include "zkr/level_sweep.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

namespace zkr {
namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// A rectangle of the map; within the sweep its columns become places in the column list.
using Piece = MapRectangle;

// A record's runs, linear in the row-major map, as rectangles inside the picture: at most three,
// in the records' order. Runs at least as wide as the picture touch one another, so together they
// are one span: a part row, whole rows and a part row. A narrower run starts in one column of
// every row it covers and may run on into the next row.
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

// A piece in the cover tree: its number above its level, so that the later of two pieces has the
// greater key and the level comes with it.
using PieceKey = std::int64_t;
constexpr PieceKey kNoPiece = -1;

constexpr PieceKey KeyOf(std::uint32_t piece, std::uint8_t level) {
    return static_cast<PieceKey>(piece) << 8 | level;
}

// For every column segment, the latest present piece that covers it. A segment tree over the
// segments: each piece sits in the heaps of the O(log n) nodes that make up its segments, and a
// segment's piece is the latest of the heap tops from its leaf up to the root. A heap is a
// max-heap whose removed entries are dropped when they come to the top, so a node's top is always
// present. For long spans, best_ holds the latest present piece anywhere in a node's subtree, so
// that a part of the row that no later piece breaks up is read off in one step. It is brought up
// to date only when a long span is read: a changed top marks its node and the nodes above it
// stale, up to the first one that is stale already (every node above a stale one is stale), so
// pieces that come and go in short spans cost a step or two each.
class CoverTree {
public:
    CoverTree(std::size_t segments, const std::vector<bool>& present) : present_(present) {
        while (leaves_ < segments)
            leaves_ *= 2;
        heaps_.resize(2 * leaves_);
        top_.assign(2 * leaves_, kNoPiece);
        best_.assign(2 * leaves_, kNoPiece);
        stale_.assign(2 * leaves_, 0);
    }

    // Takes, before the sweep, the memory for a piece over segments [from, to) to be added later:
    // call it for every such piece, then TakeMemory, and Add and Read allocate nothing.
    void Expect(std::size_t from, std::size_t to) {
        if (expected_.empty()) expected_.assign(heaps_.size(), 0);
        ForNodes(from, to, [&](std::size_t node) { ++expected_[node]; });
    }
    void TakeMemory(std::size_t spans) {
        for (std::size_t node = 0; node < expected_.size(); ++node)
            heaps_[node].reserve(expected_[node]);
        expected_ = {};
        longSpans_.reserve(spans);
    }

    // Puts the piece over segments [from, to).
    void Add(PieceKey piece, std::size_t from, std::size_t to) {
        ++pieces_;
        ForNodes(from, to, [&](std::size_t node) {
            std::vector<PieceKey>& heap = heaps_[node];
            heap.push_back(piece);
            std::push_heap(heap.begin(), heap.end());
            if (piece > top_[node]) {
                top_[node] = piece;
                MarkStale(node);
            }
        });
    }

    // Takes a piece away that is no longer present; below the top of a heap it waits there until
    // it comes to the top.
    void Remove(PieceKey piece, std::size_t from, std::size_t to) {
        --pieces_;
        ForNodes(from, to, [&](std::size_t node) {
            if (top_[node] != piece) return;
            std::vector<PieceKey>& heap = heaps_[node];
            while (!heap.empty() && !present_[static_cast<std::size_t>(heap.front() >> 8)]) {
                std::pop_heap(heap.begin(), heap.end());
                heap.pop_back();
            }
            top_[node] = heap.empty() ? kNoPiece : heap.front();
            MarkStale(node);
        });
    }

    using Span = std::pair<std::size_t, std::size_t>; // segments [first, second)

    // levels[s] for s in the spans (ascending, apart): the level of the latest present piece over
    // s, or background. A short span is read segment by segment up the tree; one walk down the
    // tree serves all the long ones.
    void Read(const std::vector<Span>& spans, std::uint8_t background, std::vector<std::uint8_t>& levels) {
        longSpans_.clear();
        for (const Span& span : spans) {
            if (span.second - span.first > kShortSpan) {
                longSpans_.push_back(span);
                continue;
            }
            for (std::size_t s = span.first; s < span.second; ++s)
                levels[s] = LevelOf(TopAt(s), background);
        }
        if (longSpans_.empty()) return;
        Refresh(1);
        ReadDown(1, 0, leaves_, longSpans_.data(), longSpans_.data() + longSpans_.size(), kNoPiece,
                 background, levels);
    }

    // The latest present piece over segment s, or kNoPiece.
    PieceKey TopAt(std::size_t s) const {
        if (pieces_ == 0) return kNoPiece;
        PieceKey piece = kNoPiece;
        for (std::size_t node = leaves_ + s; node > 0; node /= 2)
            piece = std::max(piece, top_[node]);
        return piece;
    }

    static std::uint8_t LevelOf(PieceKey piece, std::uint8_t background) {
        return piece < 0 ? background : static_cast<std::uint8_t>(piece & 0xFF);
    }

    // Up to this many segments a span is read segment by segment.
    static constexpr std::size_t kShortSpan = 8;

private:
    // The nodes that make up [from, to), found from the leaves up.
    template <typename Visit> void ForNodes(std::size_t from, std::size_t to, Visit visit) {
        for (std::size_t lo = from + leaves_, hi = to + leaves_; lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1) visit(lo++);
            if (hi & 1) visit(--hi);
        }
    }

    void MarkStale(std::size_t node) {
        for (; node > 0 && !stale_[node]; node /= 2)
            stale_[node] = 1;
    }

    // best_ of the node and of every stale node below it brought up to date.
    void Refresh(std::size_t node) {
        if (!stale_[node]) return;
        best_[node] = top_[node];
        if (node < leaves_) {
            Refresh(2 * node);
            Refresh(2 * node + 1);
            best_[node] = std::max({best_[node], best_[2 * node], best_[2 * node + 1]});
        }
        stale_[node] = 0;
    }

    // spans [begin, end) all meet the node's segments [lo, hi); best_ is up to date.
    void ReadDown(std::size_t node, std::size_t lo, std::size_t hi, const Span* begin, const Span* end,
                  PieceKey above, std::uint8_t background, std::vector<std::uint8_t>& levels) {
        above = std::max(above, top_[node]);
        if (hi - lo == 1 || best_[node] <= above) {
            const std::uint8_t level = LevelOf(above, background);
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
        if (begin != leftEnd) ReadDown(2 * node, lo, mid, begin, leftEnd, above, background, levels);
        if (rightBegin != end) ReadDown(2 * node + 1, mid, hi, rightBegin, end, above, background, levels);
    }

    const std::vector<bool>& present_; // by piece number
    std::size_t pieces_ = 0;           // present ones
    std::size_t leaves_ = 1;
    std::vector<std::vector<PieceKey>> heaps_;
    std::vector<PieceKey> top_;  // the node's own latest present piece, or kNoPiece
    std::vector<PieceKey> best_; // the latest present piece in the node's subtree, or kNoPiece; unless stale
    std::vector<std::uint8_t> stale_;
    std::vector<Span> longSpans_;
    std::vector<std::uint32_t> expected_; // pieces still to come, by node
};

// The column segments that changed in one row, marked piece by piece and handed on as ascending
// spans apart from one another. One bit per segment; only the words marked since the last
// hand-over are looked at.
class ChangedSegments {
public:
    explicit ChangedSegments(std::size_t segments) : words_(segments / 64 + 1, 0) {}

    void Mark(std::size_t from, std::size_t to) { // [from, to), from < to
        const std::size_t first = from / 64, last = (to - 1) / 64;
        low_ = std::min(low_, first);
        high_ = std::max(high_, last);
        const std::uint64_t head = ~0ULL << (from % 64), tail = ~0ULL >> (63 - (to - 1) % 64);
        if (first == last) {
            words_[first] |= head & tail;
            return;
        }
        words_[first] |= head;
        for (std::size_t i = first + 1; i < last; ++i)
            words_[i] = ~0ULL;
        words_[last] |= tail;
    }

    // The marked runs into spans; the marks are cleared.
    template <typename Span> void Take(std::vector<Span>& spans) {
        spans.clear();
        constexpr std::size_t kNone = ~std::size_t{0};
        std::size_t open = kNone;
        if (low_ == kNone) return;
        for (std::size_t i = low_; i <= high_; ++i) {
            const std::uint64_t bits = words_[i];
            words_[i] = 0;
            unsigned bit = 0;
            while (bit < 64) {
                const std::uint64_t wanted = (open == kNone ? bits : ~bits) & (~0ULL << bit);
                if (!wanted) break;
                bit = static_cast<unsigned>(std::countr_zero(wanted));
                if (open == kNone) {
                    open = i * 64 + bit;
                } else {
                    spans.emplace_back(open, i * 64 + bit);
                    open = kNone;
                }
            }
        }
        if (open != kNone) spans.emplace_back(open, (high_ + 1) * 64);
        low_ = kNone;
        high_ = 0;
    }

private:
    std::vector<std::uint64_t> words_;
    std::size_t low_ = ~std::size_t{0}, high_ = 0;
};

// The columns where pieces begin or end: 0, the width and every edge in ascending order. Each
// piece's columns become places in that list, empty pieces are dropped (the others keep their
// order), and visit(piece) sees each piece kept, in the same pass. The places come from a table
// over all columns when the picture is narrow beside the pieces, a bit per column with running
// counts when that is the smaller, else from the edges sorted.
template <typename Visit>
std::vector<std::int64_t> PlaceColumns(std::int64_t w, std::vector<Piece>& pieces, Visit visit) {
    const auto empty = [](const Piece& p) { return p.rowBegin >= p.rowEnd || p.colBegin >= p.colEnd; };
    const auto keep = [&](auto placeOf) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Piece p = pieces[i];
            if (empty(p)) continue;
            p.colBegin = placeOf(p.colBegin);
            p.colEnd = placeOf(p.colEnd);
            pieces[kept++] = p;
            visit(p);
        }
        pieces.resize(kept);
    };
    std::vector<std::int64_t> columns;
    if (w < 4 * static_cast<std::int64_t>(pieces.size())) {
        std::vector<std::int32_t> place(static_cast<std::size_t>(w) + 1, 0);
        place[0] = place[static_cast<std::size_t>(w)] = 1;
        for (const Piece& p : pieces)
            if (!empty(p))
                place[static_cast<std::size_t>(p.colBegin)] = place[static_cast<std::size_t>(p.colEnd)] = 1;
        std::int32_t count = 0;
        for (std::size_t column = 0; column < place.size(); ++column) {
            const bool edge = place[column] != 0;
            place[column] = count;
            if (edge) {
                columns.push_back(static_cast<std::int64_t>(column));
                ++count;
            }
        }
        keep([&](std::int32_t column) { return place[static_cast<std::size_t>(column)]; });
    } else if (w < 16 * static_cast<std::int64_t>(pieces.size())) {
        std::vector<std::uint64_t> edges(static_cast<std::size_t>(w / 64 + 1), 0);
        const auto mark = [&](std::int64_t column) { edges[column / 64] |= 1ULL << (column % 64); };
        mark(0);
        mark(w);
        for (const Piece& p : pieces)
            if (!empty(p)) {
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
        keep([&](std::int32_t column) {
            const auto word = static_cast<std::size_t>(column / 64);
            return before[word] + std::popcount(edges[word] & ((1ULL << (column % 64)) - 1));
        });
    } else {
        columns = {0, w};
        columns.reserve(2 * pieces.size() + 2);
        for (const Piece& p : pieces)
            if (!empty(p)) {
                columns.push_back(p.colBegin);
                columns.push_back(p.colEnd);
            }
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
        columns.shrink_to_fit();
        keep([&](std::int32_t column) {
            return static_cast<std::int32_t>(std::lower_bound(columns.begin(), columns.end(), column) -
                                             columns.begin());
        });
    }
    return columns;
}

} // namespace

void SweepLevelMap(int width, int height, int backgroundLevel, int rectCount, const ZKR_RECT* rects,
                   const BandSink& band) {
    std::vector<Piece> pieces;
    for (int i = 0; i < rectCount; ++i)
        AddPieces(rects[i], width, height, pieces);
    SweepRectangles(width, height, static_cast<std::uint8_t>(backgroundLevel), std::move(pieces), band);
}

void SweepRectangles(std::int64_t w, std::int64_t h, std::uint8_t background,
                     std::vector<MapRectangle> pieces, const BandSink& band) {
    if (w < 1 || h < 1) return;
    // A piece one row high and a few segments wide (a single pixel, say) never enters the tree: it
    // is laid over its row where it is later than the tree's piece, and has no end.
    const auto oneRow = [](const Piece& p) {
        return p.rowEnd - p.rowBegin == 1 &&
               p.colEnd - p.colBegin <= static_cast<std::int64_t>(CoverTree::kShortSpan);
    };

    // The pieces' comings and goings in the order of their rows, each with what it needs, so that
    // the sweep goes through them one after another: the pieces by the row they begin at, with
    // their columns (as places in columns), numbers and levels, and the ends as places in starts.
    // Where the beginnings and the ends of each row stop is kept for every row of the picture when
    // the rows are few beside the pieces (counted while the columns are placed), else for the rows
    // where anything begins or ends. A piece that begins and ends in the same row would be put in
    // after it was taken out: empty pieces are dropped.
    struct Start {
        std::int32_t colBegin, colEnd;
        std::uint32_t piece;
        std::uint8_t level;
        bool oneRow;
    };
    const bool countRows = h <= 2 * static_cast<std::int64_t>(pieces.size());
    std::vector<std::uint32_t> startsStop, endsStop;
    if (countRows) {
        startsStop.assign(static_cast<std::size_t>(h) + 2, 0);
        endsStop.assign(static_cast<std::size_t>(h) + 2, 0);
    }
    std::size_t tall = 0;
    const std::vector<std::int64_t> columns = PlaceColumns(w, pieces, [&](const Piece& p) {
        if (oneRow(p)) {
            if (countRows) ++startsStop[static_cast<std::size_t>(p.rowBegin) + 1];
            return;
        }
        ++tall;
        if (countRows) {
            ++startsStop[static_cast<std::size_t>(p.rowBegin) + 1];
            ++endsStop[static_cast<std::size_t>(p.rowEnd) + 1];
        }
    });
    const std::size_t segments = columns.size() - 1;
    const std::size_t n = pieces.size();
    if (countRows)
        for (std::size_t r = 1; r < startsStop.size(); ++r) {
            startsStop[r] += startsStop[r - 1];
            endsStop[r] += endsStop[r - 1];
        }
    // Every place is written below: no need to clear them first.
    const auto starts = std::make_unique_for_overwrite<Start[]>(n);
    const auto ends = std::make_unique_for_overwrite<std::uint32_t[]>(tall);
    std::vector<std::int32_t> rowOfSlot; // empty: slot r is row r
    const auto startOf = [&](std::size_t i) {
        const Piece& p = pieces[i];
        return Start{p.colBegin, p.colEnd, static_cast<std::uint32_t>(i), p.level, oneRow(p)};
    };
    if (countRows) {
        // Each row's count moves on past its pieces: afterwards it stops the row.
        for (std::size_t i = 0; i < n; ++i) {
            const Start start = startOf(i);
            const std::uint32_t place = startsStop[static_cast<std::size_t>(pieces[i].rowBegin)]++;
            starts[place] = start;
            if (!start.oneRow) ends[endsStop[static_cast<std::size_t>(pieces[i].rowEnd)]++] = place;
        }
    } else { // few pieces beside the rows: sorted, each row's in their order
        std::vector<std::uint32_t> order(n), placeOf(n);
        const auto sortBy = [&](std::int32_t Piece::*row) {
            std::iota(order.begin(), order.end(), 0u);
            std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return pieces[a].*row < pieces[b].*row || (pieces[a].*row == pieces[b].*row && a < b);
            });
        };
        sortBy(&Piece::rowBegin);
        for (std::uint32_t place = 0; place < n; ++place) {
            starts[place] = startOf(order[place]);
            placeOf[order[place]] = place;
        }
        sortBy(&Piece::rowEnd);
        std::size_t k = 0;
        for (const std::uint32_t i : order)
            if (!oneRow(pieces[i])) ends[k++] = placeOf[i];
        const auto rowBegun = [&](std::size_t s) { return pieces[starts[s].piece].rowBegin; };
        const auto rowEnded = [&](std::size_t e) { return pieces[starts[ends[e]].piece].rowEnd; };
        for (std::uint32_t s = 0, e = 0; s < n || e < tall;) {
            const std::int32_t row =
                std::min(s < n ? rowBegun(s) : INT32_MAX, e < tall ? rowEnded(e) : INT32_MAX);
            while (s < n && rowBegun(s) == row)
                ++s;
            while (e < tall && rowEnded(e) == row)
                ++e;
            rowOfSlot.push_back(row);
            startsStop.push_back(s);
            endsStop.push_back(e);
        }
    }
    pieces = {};

    std::vector<bool> present(n, false);
    CoverTree tree(segments, present);
    std::vector<std::uint8_t> levels(segments, background);
    ChangedSegments marks(segments);
    std::vector<CoverTree::Span> spans;
    std::vector<CoverTree::Span> changed{{0, segments}};       // since the last band
    std::vector<const Start*> rowPieces;                       // the one-row pieces of the row, in order
    std::vector<std::pair<std::size_t, std::uint8_t>> covered; // segments they cover, with the level before
    // All the memory the sweep needs is taken before the first band is handed on, so that running
    // out of it leaves whatever the bands are drawn into untouched. A row's marked spans are
    // disjoint; a band collects them with its row's one-row pieces and those of the row before.
    std::size_t mostOneRow = 0; // one-row pieces beginning in one slot
    for (std::size_t slot = 0, from = 0; slot < startsStop.size(); from = startsStop[slot++]) {
        std::size_t count = 0;
        for (std::size_t s = from; s < startsStop[slot]; ++s) {
            const Start& p = starts[s];
            if (p.oneRow)
                ++count;
            else
                tree.Expect(static_cast<std::size_t>(p.colBegin), static_cast<std::size_t>(p.colEnd));
        }
        mostOneRow = std::max(mostOneRow, count);
    }
    tree.TakeMemory(segments);
    spans.reserve(segments);
    changed.reserve(1 + segments + 2 * mostOneRow);
    rowPieces.reserve(mostOneRow);
    covered.reserve(CoverTree::kShortSpan * mostOneRow);
    const auto handOn = [&](std::int64_t firstRow, std::int64_t endRow) {
        const bool going = band(MapBand{firstRow, endRow, columns, levels, changed});
        changed.clear();
        return going;
    };
    std::size_t nextStart = 0, nextEnd = 0;
    std::int64_t row = 0; // the rows above it have been handed on
    for (std::size_t slot = 0; slot < startsStop.size(); ++slot) {
        if (startsStop[slot] == nextStart && endsStop[slot] == nextEnd) continue; // nothing begins or ends
        const std::int64_t at = rowOfSlot.empty() ? static_cast<std::int64_t>(slot) : rowOfSlot[slot];
        if (at >= h) break;
        // Rows stay alike until a piece begins or ends.
        if (at > row) {
            if (!handOn(row, at)) return;
            row = at;
        }
        // Only the columns of pieces that came or went can have changed.
        for (; nextEnd < endsStop[slot]; ++nextEnd) {
            const Start& p = starts[ends[nextEnd]];
            present[p.piece] = false;
            tree.Remove(KeyOf(p.piece, p.level), static_cast<std::size_t>(p.colBegin),
                        static_cast<std::size_t>(p.colEnd));
            marks.Mark(static_cast<std::size_t>(p.colBegin), static_cast<std::size_t>(p.colEnd));
        }
        for (; nextStart < startsStop[slot]; ++nextStart) {
            const Start& p = starts[nextStart];
            if (p.oneRow) {
                rowPieces.push_back(&p);
                continue;
            }
            present[p.piece] = true;
            tree.Add(KeyOf(p.piece, p.level), static_cast<std::size_t>(p.colBegin),
                     static_cast<std::size_t>(p.colEnd));
            marks.Mark(static_cast<std::size_t>(p.colBegin), static_cast<std::size_t>(p.colEnd));
        }
        marks.Take(spans);
        tree.Read(spans, background, levels);
        changed.insert(changed.end(), spans.begin(), spans.end());
        if (rowPieces.empty()) continue;
        // The row with its one-row pieces over the tree's, then the tree's alone again.
        for (const Start* p : rowPieces) {
            const auto from = static_cast<std::size_t>(p->colBegin), to = static_cast<std::size_t>(p->colEnd);
            for (std::size_t s = from; s < to; ++s)
                if (KeyOf(p->piece, p->level) > tree.TopAt(s)) {
                    covered.emplace_back(s, levels[s]);
                    levels[s] = p->level;
                }
            changed.emplace_back(from, to);
        }
        if (!handOn(at, at + 1)) return;
        row = at + 1;
        for (auto cover = covered.rbegin(); cover != covered.rend();
             ++cover) // the first one holds the tree's
            levels[cover->first] = cover->second;
        for (const Start* p : rowPieces)
            changed.emplace_back(p->colBegin, p->colEnd);
        rowPieces.clear();
        covered.clear();
    }
    if (row < h) handOn(row, h);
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
    SweepLevelMap(width, height, backgroundLevel, rectCount, rects, [&](const MapBand& band) {
        const std::int64_t firstRow = band.firstRow, endRow = band.endRow;
        const std::vector<std::int64_t>& columns = band.columns;
        const std::vector<std::uint8_t>& levels = band.levels;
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
