// GIF decoding: the first image is read line by line (no raster of its own is kept) and painted
// onto the logical screen; what it leaves uncovered shows the background colour.
#include "gif_image.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "exception.h"
#include "picture_file.h"
#include "picture_readers.h"

namespace {

// An LZW code takes at least a bit and gives at most 4096 pixels (the longest string its table
// of 4096 entries can hold), so an image of more pixels than this times the file's bytes cannot
// be in the file. The screen has no such bound: its background needs no data.
constexpr std::int64_t kMaxLzwPixelsPerByte = 8 * 4096;

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using UniqueGif = std::unique_ptr<GifFileType, GifCloser>;

int readFromFile(GifFileType* gif, GifByteType* buffer, int count) {
    if (count <= 0) return 0;
    return static_cast<int>(
        std::fread(buffer, 1, static_cast<std::size_t>(count), static_cast<std::FILE*>(gif->UserData)));
}

[[noreturn]] void throwGifError(const UnicodeString& name, const std::string& what, int code) {
    const char* words = GifErrorString(code);
    ThrowFileError(name, what + ": " + (words ? words : "giflib error " + std::to_string(code)));
}

struct Bgr {
    std::uint8_t b, g, r;
};

// Indices beyond the colour map's entries show black.
std::array<Bgr, 256> paletteOf(const ColorMapObject* map) {
    std::array<Bgr, 256> palette{};
    const int count = map->ColorCount < 256 ? map->ColorCount : 256;
    for (int i = 0; i < count; ++i)
        palette[static_cast<std::size_t>(i)] = {map->Colors[i].Blue, map->Colors[i].Green,
                                                map->Colors[i].Red};
    return palette;
}

Bgr backgroundOf(const GifFileType* gif) {
    const ColorMapObject* map = gif->SColorMap;
    if (!map || gif->SBackGroundColor < 0 || gif->SBackGroundColor >= map->ColorCount) return {0, 0, 0};
    const GifColorType& c = map->Colors[gif->SBackGroundColor];
    return {c.Blue, c.Green, c.Red};
}

// The part of the screen the image covers: columns left..right - 1, rows top..bottom - 1.
struct ScreenArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Paints every pixel outside the covered area.
void paintBackground(TBitmap& picture, Bgr colour, ScreenArea covered) {
    const auto fill = [&](int y, int from, int to) {
        std::uint8_t* pixel = picture.ScanLine(y) + static_cast<std::size_t>(from) * 3;
        for (int x = from; x < to; ++x, pixel += 3)
            pixel[0] = colour.b, pixel[1] = colour.g, pixel[2] = colour.r;
    };
    for (int y = 0; y < picture.Height(); ++y) {
        if (y < covered.top || y >= covered.bottom) {
            fill(y, 0, picture.Width());
        } else {
            fill(y, 0, covered.left);
            fill(y, covered.right, picture.Width());
        }
    }
}

void drawFirstImage(GifFileType* gif, int transparentIndex, const UnicodeString& name, TBitmap& picture) {
    const GifImageDesc& image = gif->Image;
    const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!map) ThrowFileError(name, "the first image has no colour map");
    const std::array<Bgr, 256> palette = paletteOf(map);

    // The picture starts black without being written; the background is painted only once the
    // image has decoded, so a file that fails in its pixels costs only the rows it reached.
    AllocatePicture(picture, name, gif->SWidth, gif->SHeight);
    const Bgr background = backgroundOf(gif);
    const bool blackBackground = !background.b && !background.g && !background.r;
    if (image.Width <= 0 || image.Height <= 0) {
        if (!blackBackground) paintBackground(picture, background, ScreenArea{});
        return;
    }

    // Pixels of an image that reaches past the screen are dropped: the screen is the picture.
    std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
    const auto paint = [&](int imageRow) {
        const int y = image.Top + imageRow;
        if (y < 0 || y >= picture.Height()) return;
        std::uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < image.Width; ++x) {
            const int screenX = image.Left + x;
            if (screenX >= picture.Width()) break;
            if (screenX < 0) continue;
            const bool transparent = line[static_cast<std::size_t>(x)] == transparentIndex;
            if (transparent && blackBackground) continue;
            const Bgr& colour = transparent ? background : palette[line[static_cast<std::size_t>(x)]];
            std::uint8_t* pixel = row + static_cast<std::size_t>(screenX) * 3;
            pixel[0] = colour.b, pixel[1] = colour.g, pixel[2] = colour.r;
        }
    };
    const auto readLine = [&] {
        if (DGifGetLine(gif, line.data(), image.Width) == GIF_ERROR)
            throwGifError(name, "cannot decode the first image", gif->Error);
    };
    if (image.Interlace) {
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < image.Height; y += kStep[pass])
                readLine(), paint(y);
    } else {
        for (int y = 0; y < image.Height; ++y)
            readLine(), paint(y);
    }
    if (!blackBackground) {
        const int left = std::clamp(image.Left, 0, picture.Width()),
                  top = std::clamp(image.Top, 0, picture.Height());
        paintBackground(picture, background,
                        {left, top, std::clamp(image.Left + image.Width, left, picture.Width()),
                         std::clamp(image.Top + image.Height, top, picture.Height())});
    }
}

} // namespace

void ReadGif(std::FILE* file, std::int64_t size, const UnicodeString& name, TBitmap& picture) {
    int error = 0;
    UniqueGif gif(DGifOpen(file, readFromFile, &error));
    if (!gif) throwGifError(name, "cannot read the GIF header", error);
    RequirePictureSizeAllowed(name, gif->SWidth, gif->SHeight);

    int transparentIndex = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            throwGifError(name, "cannot read the GIF file", gif->Error);
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                throwGifError(name, "cannot read the first image's header", gif->Error);
            const std::int64_t imagePixels = std::int64_t{gif->Image.Width} * gif->Image.Height;
            if (imagePixels > size * kMaxLzwPixelsPerByte)
                ThrowFileError(name, "the file (" + std::to_string(size) + " bytes) is too short for a " +
                                         std::to_string(gif->Image.Width) + " x " +
                                         std::to_string(gif->Image.Height) + " GIF image");
            drawFirstImage(gif.get(), transparentIndex, name, picture);
            return; // later frames are never read
        }
        if (type == TERMINATE_RECORD_TYPE) ThrowFileError(name, "the GIF file holds no image");
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                throwGifError(name, "cannot read a GIF extension", gif->Error);
            // The last graphic control block before the first image sets its transparent colour.
            GraphicsControlBlock control{};
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4 &&
                DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparentIndex = control.TransparentColor;
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    throwGifError(name, "cannot read a GIF extension", gif->Error);
            }
        }
    }
}

void TGIFImage::LoadFromFile(const UnicodeString& fileName) {
    bitmap_ = TBitmap();
    try {
        OpenedPicture opened = OpenPictureFile(fileName);
        ReadGif(opened.file.get(), opened.size, fileName, bitmap_);
    } catch (...) {
        bitmap_ = TBitmap();
        throw;
    }
}
