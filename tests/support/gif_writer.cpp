/*
 * Builds a GIF in memory with giflib's encoder. EGifOpen gets an output callback that appends
 * every written byte to a vector. A screen descriptor with the optional global map is written
 * first, then, for each frame, an optional graphic control block, an image descriptor with its
 * optional local map, and the rows. Colour maps are owned by unique_ptrs that free them through
 * giflib, and any giflib failure becomes a runtime_error naming the step that failed.
 */
#include "tests/support/gif_writer.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gif_lib.h>

namespace {

// giflib's output callback: UserData is the vector handed to EGifOpen, and returning count reports
// every byte as written.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

struct MapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using UniqueMap = std::unique_ptr<ColorMapObject, MapFree>;

// The map size is the smallest power of two, at least 2, that holds the colours: 5 colours give 8
// and 1 colour gives 2, while an empty list yields no map at all.
UniqueMap makeMap(const std::vector<GifColour>& colours) {
    if (colours.empty()) return nullptr;
    int size = 2;
    while (size < static_cast<int>(colours.size()))
        size *= 2;
    UniqueMap map(GifMakeMapObject(size, nullptr));
    for (std::size_t i = 0; i < colours.size(); ++i)
        map->Colors[i] = GifColorType{colours[i][0], colours[i][1], colours[i][2]};
    return map;
}

void check(int result, GifFileType* gif, const char* what) {
    if (result == GIF_ERROR) {
        const char* words = GifErrorString(gif->Error);
        throw std::runtime_error(std::string("giflib could not write the fixture: ") + what + ": " +
                                 (words ? words : "?"));
    }
}

} // namespace

std::vector<std::uint8_t> EncodeGif(const GifRecipe& recipe) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendBytes, &error);
    if (!gif) throw std::runtime_error("giflib could not start writing");
    // Closes the encoder if a check throws before the end; it is cleared before the final close so
    // the file is closed only once.
    struct Closer {
        GifFileType* gif;
        ~Closer() {
            int ignored = 0;
            if (gif) EGifCloseFile(gif, &ignored);
        }
    } closer{gif};
    // Asks for the GIF89 version, which the graphic control extension needs.
    EGifSetGifVersion(gif, true);

    UniqueMap global = makeMap(recipe.globalMap);
    // colourBits becomes the smallest count with 2^bits at least the map's size, e.g. 3 for an
    // 8-entry map; without a global map 1 is passed.
    int colourBits = 1;
    if (global)
        while ((1 << colourBits) < global->ColorCount)
            ++colourBits;
    check(EGifPutScreenDesc(gif, recipe.screenWidth, recipe.screenHeight, colourBits, recipe.backgroundIndex,
                            global.get()),
          gif, "screen");
    for (const GifFrameRecipe& frame : recipe.frames) {
        // A negative index writes no control block, so the frame has no transparent colour.
        if (frame.transparentIndex >= 0) {
            GraphicsControlBlock control{};
            control.DisposalMode = DISPOSAL_UNSPECIFIED;
            control.TransparentColor = frame.transparentIndex;
            GifByteType block[4];
            // EGifGCBToExtension packs the control block into the 4-byte extension body and
            // returns that length.
            const std::size_t length = EGifGCBToExtension(&control, block);
            check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block), gif,
                  "control block");
        }
        UniqueMap local = makeMap(frame.localMap);
        if (!local && gif->Image.ColorMap) { // giflib would drop the previous frame's map without freeing it
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                               local.get()),
              gif, "image header");
        // Copies row y out of indices, which must hold width x height entries, top row first.
        const auto putRow = [&](int y) {
            std::vector<GifPixelType> line(
                frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.width,
                frame.indices.begin() + static_cast<std::ptrdiff_t>(y + 1) * frame.width);
            check(EGifPutLine(gif, line.data(), frame.width), gif, "image row");
        };
        if (frame.interlaced) { // giflib takes the rows in the order the file stores them
            // The four interlace passes write rows 0, 8, 16…, then 4, 12…, then 2, 6, 10…, then
            // every odd row; for height 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
            static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kStart[pass]; y < frame.height; y += kStep[pass])
                    putRow(y);
        } else {
            for (int y = 0; y < frame.height; ++y)
                putRow(y);
        }
    }
    closer.gif = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        throw std::runtime_error("giflib could not finish the fixture");
    return out;
}
