/*
 * Builds PNG fixture bytes with libpng from exactly given samples, and predicts the 8-bit bitmap a
 * decoder should make of the same recipe. EncodePng packs each row with packRow and keeps the row
 * buffers and palette in local vectors. It passes pointers to them to writeGuarded, which runs the
 * libpng calls under setjmp, while appendBytes collects the output in a byte vector.
 * PngRecipeFromBitmap goes the other way, turning a bitmap into 8-bit RGB samples.
 */
#include "tests/support/png_writer.h"

#include <csetjmp>
#include <stdexcept>

#include <png.h>

// A palette pixel is one index, so it counts one channel. An unknown type throws before any buffer
// is sized from it.
int PngChannels(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return 1;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        throw std::invalid_argument("unknown PNG colour type");
    }
}

namespace {

void appendBytes(png_structp png, png_bytep data, std::size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void noFlush(png_structp) {}

// Packs one row of samples into PNG's big-endian, most-significant-bit-first layout.
std::vector<std::uint8_t> packRow(const PngRecipe& recipe, int y) {
    const int channels = PngChannels(recipe.colourType);
    const std::size_t perRow = static_cast<std::size_t>(recipe.width) * channels;
    const std::size_t bits = perRow * recipe.bitDepth;
    // The byte count is rounded up: three 4-bit grey samples are 12 bits, so (12 + 7) / 8 = 2
    // bytes, and the unused low bits stay zero.
    std::vector<std::uint8_t> row((bits + 7) / 8, 0);
    const std::uint16_t* samples = recipe.samples.data() + static_cast<std::size_t>(y) * perRow;
    for (std::size_t i = 0; i < perRow; ++i) {
        const unsigned v = samples[i];
        if (recipe.bitDepth == 16) {
            row[i * 2] = static_cast<std::uint8_t>(v >> 8);
            row[i * 2 + 1] = static_cast<std::uint8_t>(v & 0xFF);
        } else if (recipe.bitDepth == 8) {
            row[i] = static_cast<std::uint8_t>(v);
        } else {
            const std::size_t bit = i * recipe.bitDepth;
            // Sub-byte samples fill each byte from its top bit. At depth 2, sample 1 has bit = 2
            // and is shifted left by 8 - 2 - 2 = 4, into bits 5..4 of byte 0.
            row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - recipe.bitDepth - bit % 8));
        }
    }
    return row;
}

// Only trivially destructible locals here: libpng leaves by longjmp.
bool writeGuarded(png_structp png, png_infop info, const PngRecipe* recipe, png_color* palette,
                  png_bytep* rows) {
    // A libpng error jumps back here with setjmp returning nonzero, and the function reports
    // false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(recipe->width), static_cast<png_uint_32>(recipe->height),
                 recipe->bitDepth, recipe->colourType,
                 recipe->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!recipe->palette.empty()) png_set_PLTE(png, info, palette, static_cast<int>(recipe->palette.size()));
    png_color_16 colour{};
    if (!recipe->paletteAlpha.empty()) {
        png_set_tRNS(png, info, recipe->paletteAlpha.data(), static_cast<int>(recipe->paletteAlpha.size()),
                     nullptr);
    } else if (recipe->transparentColour) {
        const auto& t = *recipe->transparentColour;
        // Grey images use gray and RGB images use red, green and blue, so t[0] fills both gray and
        // red.
        colour.gray = t[0], colour.red = t[0], colour.green = t[1], colour.blue = t[2];
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const PngRecipe& recipe) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int y = 0; y < recipe.height; ++y)
        rows.push_back(packRow(recipe, y));
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    std::vector<png_color> palette;
    for (const auto& e : recipe.palette)
        palette.push_back(png_color{e[0], e[1], e[2]});
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, noFlush);
    // The palette and row pointers point into vectors of this frame that outlive the write. An
    // empty palette's pointer is passed but only used when recipe.palette is non-empty.
    const bool ok = writeGuarded(png, info, &recipe, palette.data(), pointers.data());
    // The structs are destroyed on both outcomes, before the throw.
    png_destroy_write_struct(&png, &info);
    if (!ok) throw std::runtime_error("libpng could not write the fixture");
    return out;
}

PngRecipe PngRecipeFromBitmap(const TBitmap& picture) {
    PngRecipe recipe;
    recipe.width = picture.Width();
    recipe.height = picture.Height();
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x)
            recipe.samples.insert(recipe.samples.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
    }
    return recipe;
}

TBitmap ExpectedPngPicture(const PngRecipe& recipe) {
    TBitmap picture;
    picture.SetSize(recipe.width, recipe.height);
    const int channels = PngChannels(recipe.colourType);
    // The largest sample for the depth. Below 16 bits, samples are scaled: 4-bit grey 10 gives 10
    // * 255 / 15 = 170, and 8-bit stays unchanged. 16-bit samples keep their high byte, so 0xABCD
    // gives 0xAB.
    const unsigned max = (1u << recipe.bitDepth) - 1;
    const auto to8 = [&](unsigned v) {
        return static_cast<std::uint8_t>(recipe.bitDepth == 16 ? v >> 8 : v * 255 / max);
    };
    for (int y = 0; y < recipe.height; ++y) {
        std::uint8_t* out = picture.ScanLine(y);
        for (int x = 0; x < recipe.width; ++x, out += 3) {
            const std::uint16_t* s =
                recipe.samples.data() + (static_cast<std::size_t>(y) * recipe.width + x) * channels;
            if (recipe.colourType == PNG_COLOR_TYPE_PALETTE) {
                // at() throws std::out_of_range for an index past the palette.
                const auto& e = recipe.palette.at(s[0]);
                out[0] = e[2], out[1] = e[1], out[2] = e[0];
            } else if (channels <= 2) {
                out[0] = out[1] = out[2] = to8(s[0]);
            } else {
                // The RGB samples go in reverse into the bitmap's blue, green, red bytes.
                out[0] = to8(s[2]), out[1] = to8(s[1]), out[2] = to8(s[0]);
            }
        }
    }
    return picture;
}
