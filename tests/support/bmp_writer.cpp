/*
 * Builds the bytes of a BMP file from a recipe. EncodeBmp writes the 14-byte file header, a
 * 12-byte core header or a larger info header with optional masks, the palette, then the pixel
 * data: the recipe's raw bytes when given, else rows packed or run-length coded from its pixel
 * values. BmpRecipeFromBitmap turns a 24-bit bitmap into such values, top row first.
 */
#include "tests/support/bmp_writer.h"

#include <stdexcept>

namespace {

// Little-endian, low byte first; bits above the low 16 are dropped by the casts.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Rows are stored bottom-up unless topDown, so file row 0 reads picture row height - 1; at()
// throws if pixels holds fewer than width * height values.
std::uint32_t pixelAt(const BmpRecipe& recipe, int x, int fileRow) {
    const int y = recipe.topDown ? fileRow : recipe.height - 1 - fileRow;
    return recipe.pixels.at(static_cast<std::size_t>(y) * recipe.width + x);
}

std::vector<std::uint8_t> packedRows(const BmpRecipe& recipe) {
    std::vector<std::uint8_t> out;
    // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
    // bytes, 9 of them used.
    const std::size_t stride = (static_cast<std::size_t>(recipe.width) * recipe.bitCount + 31) / 32 * 4;
    for (int row = 0; row < recipe.height; ++row) {
        std::vector<std::uint8_t> line(stride, 0);
        for (int x = 0; x < recipe.width; ++x) {
            const std::uint32_t v = pixelAt(recipe, x, row);
            switch (recipe.bitCount) {
            case 1:
            case 4:
            case 8: {
                const std::size_t bit = static_cast<std::size_t>(x) * recipe.bitCount;
                // Indexed pixels fill each byte from the high bits: at 4 bits x = 0 shifts by 4
                // into the high nibble, x = 1 by 0 into the low one; values must fit in bitCount
                // bits.
                line[bit / 8] |= static_cast<std::uint8_t>(v << (8 - recipe.bitCount - bit % 8));
                break;
            }
            case 16:
                line[x * 2] = static_cast<std::uint8_t>(v),
                         line[x * 2 + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            case 24:
                line[x * 3] = static_cast<std::uint8_t>(v),
                         line[x * 3 + 1] = static_cast<std::uint8_t>(v >> 8);
                line[x * 3 + 2] = static_cast<std::uint8_t>(v >> 16);
                break;
            case 32:
                for (int i = 0; i < 4; ++i)
                    line[x * 4 + i] = static_cast<std::uint8_t>(v >> (8 * i));
                break;
            default:
                throw std::invalid_argument("unsupported bit count for the BMP writer");
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

// Runs of equal values (RLE4 runs repeat one value too) up to 255 pixels, an end-of-line mark
// after every row and an end-of-bitmap mark at the end.
std::vector<std::uint8_t> rleRows(const BmpRecipe& recipe) {
    const bool fourBit = recipe.compression == kBmpRle4;
    std::vector<std::uint8_t> out;
    for (int row = 0; row < recipe.height; ++row) {
        int x = 0;
        while (x < recipe.width) {
            const std::uint32_t v = pixelAt(recipe, x, row);
            int run = 1;
            // The count is one byte, so a run stops at 255 pixels.
            while (x + run < recipe.width && run < 255 && pixelAt(recipe, x + run, row) == v)
                ++run;
            out.push_back(static_cast<std::uint8_t>(run));
            // An RLE4 run alternates the two nibbles of its byte, so repeating v in both makes
            // every pixel v: 3 becomes 0x33.
            out.push_back(static_cast<std::uint8_t>(fourBit ? (v << 4) | v : v));
            x += run;
        }
        out.push_back(0), out.push_back(0);
    }
    out.push_back(0), out.push_back(1);
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(const BmpRecipe& recipe) {
    const bool core = recipe.header == BmpHeader::Core12;
    const std::uint32_t headerSize = static_cast<std::uint32_t>(recipe.header);
    // With a 40-byte header, BITFIELDS masks follow the header as 12 more bytes; larger headers
    // hold them inside.
    const bool separateMasks = recipe.compression == kBmpBitfields && recipe.header == BmpHeader::Info40;
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(recipe.palette.size()) * (core ? 3 : 4);
    // A 40-byte header with 256 palette entries gives 14 + 40 + 1024 = 1078.
    const std::uint32_t offset = 14 + headerSize + (separateMasks ? 12 : 0) + paletteBytes;

    // Raw bytes, when given, are written as they are, whatever the compression says.
    std::vector<std::uint8_t> pixels = recipe.rawPixelData;
    if (pixels.empty())
        pixels = (recipe.compression == kBmpRle8 || recipe.compression == kBmpRle4) ? rleRows(recipe)
                                                                                    : packedRows(recipe);

    std::vector<std::uint8_t> out;
    out.push_back('B'), out.push_back('M');
    put32(out, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, headerSize);
    if (core) {
        put16(out, static_cast<std::uint32_t>(recipe.width));
        put16(out, static_cast<std::uint32_t>(recipe.height));
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(recipe.bitCount));
    } else {
        put32(out, static_cast<std::uint32_t>(recipe.width));
        // A negative height marks top-down rows; the cast keeps its two's complement bits.
        put32(out, static_cast<std::uint32_t>(recipe.topDown ? -recipe.height : recipe.height));
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(recipe.bitCount));
        put32(out, recipe.compression);
        put32(out, static_cast<std::uint32_t>(pixels.size()));
        put32(out, 2835), put32(out, 2835); // 72 dpi
        put32(out, recipe.colorsUsed);
        put32(out, 0);
        // The masks land right after the 40 fixed bytes in both cases, where the offset counted
        // them.
        if (headerSize > 40 || separateMasks) {
            put32(out, recipe.masks[0]), put32(out, recipe.masks[1]), put32(out, recipe.masks[2]);
        }
        if (headerSize >= 56) put32(out, 0); // alpha mask
        // Pads larger headers with zeros to their declared size; after separate masks the output
        // is already past 54 bytes, so nothing is added.
        while (out.size() < 14 + headerSize)
            out.push_back(0); // colour space fields of V4 and V5
    }
    for (const auto& entry : recipe.palette) {
        out.insert(out.end(), entry.begin(), entry.end());
        // Matches the 3 or 4 bytes per entry counted in paletteBytes.
        if (!core) out.push_back(0);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

BmpRecipe BmpRecipeFromBitmap(const TBitmap& picture) {
    BmpRecipe recipe;
    recipe.width = picture.Width();
    recipe.height = picture.Height();
    recipe.pixels.reserve(static_cast<std::size_t>(picture.Width()) *
                          static_cast<std::size_t>(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, row += 3)
            recipe.pixels.push_back(std::uint32_t{row[2]} << 16 | std::uint32_t{row[1]} << 8 | row[0]);
    }
    return recipe;
}
