#include "editor/grey_map.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "zkr/level_sweep.h"

namespace {

// The rectangles cut to the picture, each with its grey, in table order.
std::vector<zkr::MapRectangle> GreyRectangles(std::span<const ZKR_RECT> rects, int width, int height) {
    std::vector<zkr::MapRectangle> cut;
    cut.reserve(rects.size());
    for (const ZKR_RECT& r : rects) {
        if (r.width < 1 || r.height < 1) continue;
        // In 64 bits: x + width may pass the int range for rectangles from elsewhere.
        const std::int64_t left = std::max<std::int64_t>(r.x, 0);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t{r.x} + r.width, width);
        const std::int64_t top = std::max<std::int64_t>(r.y, 0);
        const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{r.y} + r.height, height);
        if (left >= right || top >= bottom) continue;
        cut.push_back({static_cast<std::int32_t>(top), static_cast<std::int32_t>(bottom),
                       static_cast<std::int32_t>(left), static_cast<std::int32_t>(right),
                       static_cast<std::uint8_t>(GreyOfLevel(r.density))});
    }
    return cut;
}

void MixRow(const std::uint8_t* picture, const std::uint8_t* grey, std::uint8_t* dest, std::size_t bytes) {
    for (std::size_t k = 0; k < bytes; ++k)
        dest[k] = MixByte(picture[k], grey[k]);
}

// One row of the grey map, brought up to date band by band: only the column segments that the
// sweep says changed are written again (all of them for the first band).
class GreyRow {
public:
    explicit GreyRow(std::size_t rowBytes) : bytes_(rowBytes) {}

    const std::uint8_t* Update(const zkr::MapBand& band) {
        for (const auto& [from, to] : band.changed)
            for (std::size_t s = from; s < to; ++s) {
                std::uint8_t* at = bytes_.data() + 3 * band.columns[s];
                const auto bytes = static_cast<std::size_t>(3 * (band.columns[s + 1] - band.columns[s]));
                if (bytes == 3) // a single column, as most are where records are many
                    at[0] = at[1] = at[2] = band.levels[s];
                else
                    std::memset(at, band.levels[s], bytes);
            }
        return bytes_.data();
    }

private:
    std::vector<std::uint8_t> bytes_;
};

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
    const auto sourceRow = [&](std::int64_t y) { return pixels + rowBytes * static_cast<std::size_t>(y); };
    const auto destRow = [&](std::int64_t y) { return dest + destStride * static_cast<std::size_t>(y); };

    if (mode == ViewMode::Source) {
        for (int y = 0; y < height; ++y)
            std::memcpy(destRow(y), sourceRow(y), rowBytes);
        return true;
    }

    // The grey map is a level map like the ZKR coding's, with greys for levels and rectangles cut
    // to the picture: the same sweep hands it over in bands of alike rows, at a cost that grows
    // with the rectangles and the rows where they begin or end, not with their area, and each
    // band's grey row is made once.
    const auto background = static_cast<std::uint8_t>(GreyOfLevel(backgroundLevel));
    GreyRow grey(rowBytes);
    zkr::SweepRectangles(width, height, background, GreyRectangles(rects, width, height),
                         [&](const zkr::MapBand& band) {
                             const std::uint8_t* row = grey.Update(band);
                             for (std::int64_t y = band.firstRow; y < band.endRow; ++y) {
                                 if (mode == ViewMode::Rectangles)
                                     std::memcpy(destRow(y), row, rowBytes);
                                 else
                                     MixRow(sourceRow(y), row, destRow(y), rowBytes);
                             }
                             return true;
                         });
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
