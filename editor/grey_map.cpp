#include "editor/grey_map.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A rectangle cut to the picture, with its grey.
struct Span {
    int left, right, top, bottom; // right and bottom excluded
    std::uint8_t grey;
};

std::vector<Span> ClippedSpans(std::span<const ZKR_RECT> rects, int width, int height) {
    std::vector<Span> spans;
    for (const ZKR_RECT& r : rects) {
        if (r.width < 1 || r.height < 1) continue;
        // In 64 bits: x + width may pass the int range for rectangles from elsewhere.
        const std::int64_t left = std::max<std::int64_t>(r.x, 0);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t{r.x} + r.width, width);
        const std::int64_t top = std::max<std::int64_t>(r.y, 0);
        const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{r.y} + r.height, height);
        if (left >= right || top >= bottom) continue;
        spans.push_back({static_cast<int>(left), static_cast<int>(right), static_cast<int>(top),
                         static_cast<int>(bottom), static_cast<std::uint8_t>(GreyOfLevel(r.density))});
    }
    return spans;
}

void MixRow(const std::uint8_t* picture, const std::uint8_t* grey, std::uint8_t* dest, std::size_t bytes) {
    for (std::size_t k = 0; k < bytes; ++k)
        dest[k] = MixByte(picture[k], grey[k]);
}

} // namespace

int GreyOfLevel(int level) {
    const std::int64_t grey = (100 - std::int64_t{level}) * 255 / 100;
    return static_cast<int>(std::clamp<std::int64_t>(grey, 0, 255));
}

bool RenderView(ViewMode mode, const std::uint8_t* pixels, int width, int height, int backgroundLevel,
                std::span<const ZKR_RECT> rects, std::uint8_t* dest, std::size_t destStride) {
    if (mode == ViewMode::Result) return false;
    if (width < 1 || height < 1) return true;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const auto sourceRow = [&](int y) { return pixels + rowBytes * static_cast<std::size_t>(y); };
    const auto destRow = [&](int y) { return dest + destStride * static_cast<std::size_t>(y); };

    if (mode == ViewMode::Source) {
        for (int y = 0; y < height; ++y)
            std::memcpy(destRow(y), sourceRow(y), rowBytes);
        return true;
    }

    // Between two consecutive rectangle edges every row of the grey map is the same: make it once.
    const std::vector<Span> spans = ClippedSpans(rects, width, height);
    std::vector<int> edges = {0, height};
    for (const Span& s : spans) {
        edges.push_back(s.top);
        edges.push_back(s.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    const auto background = static_cast<std::uint8_t>(GreyOfLevel(backgroundLevel));
    std::vector<std::uint8_t> greyRow(rowBytes);
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        const int bottom = edges[band + 1];
        std::memset(greyRow.data(), background, rowBytes);
        for (const Span& s : spans) {
            if (s.top <= top && s.bottom >= bottom)
                std::memset(greyRow.data() + std::size_t{3} * static_cast<std::size_t>(s.left), s.grey,
                            std::size_t{3} * static_cast<std::size_t>(s.right - s.left));
        }
        for (int y = top; y < bottom; ++y) {
            if (mode == ViewMode::Rectangles)
                std::memcpy(destRow(y), greyRow.data(), rowBytes);
            else
                MixRow(sourceRow(y), greyRow.data(), destRow(y), rowBytes);
        }
    }
    return true;
}

bool RenderView(ViewMode mode, const std::uint8_t* pixels, int width, int height, int backgroundLevel,
                std::span<const ZKR_RECT> rects, TBitmap& target) {
    if (mode == ViewMode::Result) return false;
    if (width < 1 || height < 1) {
        target = TBitmap();
        return true;
    }
    if (target.Width() != width || target.Height() != height) target.SetSize(width, height);
    return RenderView(mode, pixels, width, height, backgroundLevel, rects, target.ScanLine(0),
                      target.RowBytes());
}
