#include "tests/support/bmp_writer.h"

#include <stdexcept>

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::uint32_t pixelAt(const BmpSpec& spec, int x, int fileRow) {
    const int y = spec.topDown ? fileRow : spec.height - 1 - fileRow;
    return spec.pixels.at(static_cast<std::size_t>(y) * spec.width + x);
}

std::vector<std::uint8_t> packedRows(const BmpSpec& spec) {
    std::vector<std::uint8_t> out;
    const std::size_t stride = (static_cast<std::size_t>(spec.width) * spec.bitCount + 31) / 32 * 4;
    for (int row = 0; row < spec.height; ++row) {
        std::vector<std::uint8_t> line(stride, 0);
        for (int x = 0; x < spec.width; ++x) {
            const std::uint32_t v = pixelAt(spec, x, row);
            switch (spec.bitCount) {
            case 1:
            case 4:
            case 8: {
                const std::size_t bit = static_cast<std::size_t>(x) * spec.bitCount;
                line[bit / 8] |= static_cast<std::uint8_t>(v << (8 - spec.bitCount - bit % 8));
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
std::vector<std::uint8_t> rleRows(const BmpSpec& spec) {
    const bool fourBit = spec.compression == kBmpRle4;
    std::vector<std::uint8_t> out;
    for (int row = 0; row < spec.height; ++row) {
        int x = 0;
        while (x < spec.width) {
            const std::uint32_t v = pixelAt(spec, x, row);
            int run = 1;
            while (x + run < spec.width && run < 255 && pixelAt(spec, x + run, row) == v)
                ++run;
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(static_cast<std::uint8_t>(fourBit ? (v << 4) | v : v));
            x += run;
        }
        out.push_back(0), out.push_back(0);
    }
    out.push_back(0), out.push_back(1);
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(const BmpSpec& spec) {
    const bool core = spec.header == BmpHeader::Core12;
    const std::uint32_t headerSize = static_cast<std::uint32_t>(spec.header);
    const bool separateMasks = spec.compression == kBmpBitfields && spec.header == BmpHeader::Info40;
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(spec.palette.size()) * (core ? 3 : 4);
    const std::uint32_t offset = 14 + headerSize + (separateMasks ? 12 : 0) + paletteBytes;

    std::vector<std::uint8_t> pixels = spec.rawPixelData;
    if (pixels.empty())
        pixels =
            (spec.compression == kBmpRle8 || spec.compression == kBmpRle4) ? rleRows(spec) : packedRows(spec);

    std::vector<std::uint8_t> out;
    out.push_back('B'), out.push_back('M');
    put32(out, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, headerSize);
    if (core) {
        put16(out, static_cast<std::uint32_t>(spec.width));
        put16(out, static_cast<std::uint32_t>(spec.height));
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(spec.bitCount));
    } else {
        put32(out, static_cast<std::uint32_t>(spec.width));
        put32(out, static_cast<std::uint32_t>(spec.topDown ? -spec.height : spec.height));
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(spec.bitCount));
        put32(out, spec.compression);
        put32(out, static_cast<std::uint32_t>(pixels.size()));
        put32(out, 2835), put32(out, 2835); // 72 dpi
        put32(out, spec.colorsUsed);
        put32(out, 0);
        if (headerSize > 40 || separateMasks) {
            put32(out, spec.masks[0]), put32(out, spec.masks[1]), put32(out, spec.masks[2]);
        }
        if (headerSize >= 56) put32(out, 0); // alpha mask
        while (out.size() < 14 + headerSize)
            out.push_back(0); // colour space fields of V4 and V5
    }
    for (const auto& entry : spec.palette) {
        out.insert(out.end(), entry.begin(), entry.end());
        if (!core) out.push_back(0);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}
