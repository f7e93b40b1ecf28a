#include "tests/support/png_writer.h"

#include <csetjmp>
#include <stdexcept>

#include <png.h>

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
std::vector<std::uint8_t> packRow(const PngSpec& spec, int y) {
    const int channels = PngChannels(spec.colourType);
    const std::size_t perRow = static_cast<std::size_t>(spec.width) * channels;
    const std::size_t bits = perRow * spec.bitDepth;
    std::vector<std::uint8_t> row((bits + 7) / 8, 0);
    const std::uint16_t* samples = spec.samples.data() + static_cast<std::size_t>(y) * perRow;
    for (std::size_t i = 0; i < perRow; ++i) {
        const unsigned v = samples[i];
        if (spec.bitDepth == 16) {
            row[i * 2] = static_cast<std::uint8_t>(v >> 8);
            row[i * 2 + 1] = static_cast<std::uint8_t>(v & 0xFF);
        } else if (spec.bitDepth == 8) {
            row[i] = static_cast<std::uint8_t>(v);
        } else {
            const std::size_t bit = i * spec.bitDepth;
            row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - spec.bitDepth - bit % 8));
        }
    }
    return row;
}

// Only trivially destructible locals here: libpng leaves by longjmp.
bool writeGuarded(png_structp png, png_infop info, const PngSpec* spec, png_color* palette, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec->width), static_cast<png_uint_32>(spec->height),
                 spec->bitDepth, spec->colourType,
                 spec->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec->palette.empty()) png_set_PLTE(png, info, palette, static_cast<int>(spec->palette.size()));
    png_color_16 colour{};
    if (!spec->paletteAlpha.empty()) {
        png_set_tRNS(png, info, spec->paletteAlpha.data(), static_cast<int>(spec->paletteAlpha.size()),
                     nullptr);
    } else if (spec->transparentColour) {
        const auto& t = *spec->transparentColour;
        colour.gray = t[0], colour.red = t[0], colour.green = t[1], colour.blue = t[2];
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const PngSpec& spec) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int y = 0; y < spec.height; ++y)
        rows.push_back(packRow(spec, y));
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    std::vector<png_color> palette;
    for (const auto& e : spec.palette)
        palette.push_back(png_color{e[0], e[1], e[2]});
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, noFlush);
    const bool ok = writeGuarded(png, info, &spec, palette.data(), pointers.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) throw std::runtime_error("libpng could not write the fixture");
    return out;
}

PngSpec PngSpecFromBitmap(const TBitmap& picture) {
    PngSpec spec;
    spec.width = picture.Width();
    spec.height = picture.Height();
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x)
            spec.samples.insert(spec.samples.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
    }
    return spec;
}

TBitmap ExpectedPngPicture(const PngSpec& spec) {
    TBitmap picture;
    picture.SetSize(spec.width, spec.height);
    const int channels = PngChannels(spec.colourType);
    const unsigned max = (1u << spec.bitDepth) - 1;
    const auto to8 = [&](unsigned v) {
        return static_cast<std::uint8_t>(spec.bitDepth == 16 ? v >> 8 : v * 255 / max);
    };
    for (int y = 0; y < spec.height; ++y) {
        std::uint8_t* out = picture.ScanLine(y);
        for (int x = 0; x < spec.width; ++x, out += 3) {
            const std::uint16_t* s =
                spec.samples.data() + (static_cast<std::size_t>(y) * spec.width + x) * channels;
            if (spec.colourType == PNG_COLOR_TYPE_PALETTE) {
                const auto& e = spec.palette.at(s[0]);
                out[0] = e[2], out[1] = e[1], out[2] = e[0];
            } else if (channels <= 2) {
                out[0] = out[1] = out[2] = to8(s[0]);
            } else {
                out[0] = to8(s[2]), out[1] = to8(s[1]), out[2] = to8(s[0]);
            }
        }
    }
    return picture;
}
