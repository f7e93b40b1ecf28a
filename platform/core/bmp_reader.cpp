// BMP decoding, our own reader: the headers are checked whole and every size is proven by the
// file's length before the bitmap is allocated; rows are then read one at a time.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "bitmap.h"
#include "exception.h"
#include "picture_file.h"
#include "picture_readers.h"

namespace {

// The file header holds "BM", the file size, two reserved fields and, at byte 10, the offset of
// the pixel data; the info header follows right after these 14 bytes.
constexpr std::int64_t kFileHeaderBytes = 14;

// Values of the info header's compression field. readLayout refuses kJpeg, kPng and anything above
// kAlphaBitfields, and ReadBmp sends kRle8 and kRle4 to walkRle and the rest to row conversion.
enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitfields = 6
};

// Builds a little-endian value whatever the host's byte order: bytes 0x34 0x12 give 0x1234.
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is cast to uint32 before it is shifted, so byte 3 shifted by 24 cannot overflow a
// promoted int.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The byte order of both a palette entry and a TBitmap pixel, so a palette colour goes to out[0],
// out[1], out[2] unchanged.
struct Bgr {
    std::uint8_t b, g, r;
};
using Palette = std::array<Bgr, 256>; // entries the file does not give stay black

// Any short read, end of file or read error alike, becomes an Exception naming the file.
void readExactly(std::FILE* file, void* buffer, std::size_t count, const UnicodeString& name) {
    if (std::fread(buffer, 1, count, file) != count) ThrowFileError(name, "unexpected end of file");
}

// One colour channel of a BITFIELDS pixel, scaled to 0..255 through a table.
class Channel {
public:
    // Example: mask 0x7C00 gives shift_ 10 and max 31, so the table has 32 entries. Value 31 maps
    // to 255 and value 16 maps to (16*255+15)/31 = 132. Mask 0 gives a one-entry table, so the
    // channel always reads 0.
    explicit Channel(std::uint32_t mask) : mask_(mask) {
        if (mask == 0) {
            table_.assign(1, 0);
            return;
        }
        shift_ = std::countr_zero(mask);
        std::uint32_t max = mask >> shift_;
        const int width = std::bit_width(max);
        // Example: a 30-bit mask at bit 0 has width 30, so shift_ rises to 14 and max falls to
        // 0xFFFF. The table then has 65536 entries instead of 2^30.
        if (width > 16) { // keep the table small: the low bits cannot change an 8-bit result much
            shift_ += width - 16;
            max >>= width - 16;
        }
        table_.resize(static_cast<std::size_t>(max) + 1);
        // Adding max / 2 rounds to the nearest value, so 0 always maps to 0 and max always maps to
        // 255.
        for (std::uint32_t v = 0; v <= max; ++v)
            table_[v] = static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) * 255 + max / 2) / max);
    }
    // Takes the channel's bits and looks up their 0..255 value: with mask 0x7C00, pixel 0x7FFF
    // gives v = 31 and so 255.
    std::uint8_t operator()(std::uint32_t pixel) const {
        const std::uint32_t v = (pixel & mask_) >> shift_;
        return v < table_.size() ? table_[v] : 255; // a non-contiguous mask may exceed the table
    }

private:
    // mask_ is the raw mask, shift_ is where the kept bits start, and table_ maps each kept value
    // to 0..255.
    std::uint32_t mask_;
    int shift_ = 0;
    std::vector<std::uint8_t> table_;
};

// Everything readLayout learns from the headers and the palette; the row readers need only this
// and the file.
struct BmpLayout {
    std::int64_t width = 0;
    std::int64_t height = 0; // rows in the file, always positive
    // Comes from a negative height in the 32-bit header fields. It decides whether file row 0
    // lands on ScanLine(0) or on the last scan line.
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kRgb;
    // Byte offset from the start of the file, taken from file header byte 10. readLayout proves it
    // lies after the headers and before the end of the file.
    std::int64_t pixelOffset = 0;
    // Filled only for 16- and 32-bit pixels, from the file for BITFIELDS and from 5-5-5 or 8-8-8
    // defaults otherwise. It stays zero for paletted and 24-bit files.
    std::uint32_t masks[3] = {0, 0, 0}; // red, green, blue
    Palette palette{};
};

// Gives the compression a readable name for the unsupported-pixel-format message.
std::string compressionName(std::uint32_t compression) {
    switch (compression) {
    case kRgb:
        return "uncompressed";
    case kRle8:
        return "RLE8";
    case kRle4:
        return "RLE4";
    case kBitfields:
        return "BITFIELDS";
    case kAlphaBitfields:
        return "ALPHABITFIELDS";
    default:
        return "compression " + std::to_string(compression);
    }
}

// Checks run in this order: signature, header size, whole header, format, picture size, masks,
// pixel offset, palette. It leaves the file position after the palette, so each reader seeks to
// pixelOffset itself.
BmpLayout readLayout(std::FILE* file, std::int64_t size, const UnicodeString& name) {
    std::uint8_t fileHeader[kFileHeaderBytes];
    if (size < 2) ThrowFileError(name, "not a BMP file (it does not start with \"BM\")");
    const std::size_t got = std::fread(fileHeader, 1, sizeof fileHeader, file);
    // A file that starts with "BM" but is shorter than 14 bytes falls through to the too-short
    // message below.
    if (got < 2 || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        ThrowFileError(name, "not a BMP file (it does not start with \"BM\")");
    // The extra 4 bytes are the info header's size field, the first thing read next.
    if (got < sizeof fileHeader || size < kFileHeaderBytes + 4)
        ThrowFileError(name, "the file is too short for a BMP header");

    // 124 bytes is the largest header accepted. The buffer is zeroed, so fields a shorter header
    // lacks read as 0, e.g. colorsUsed or the masks at 40..51.
    std::uint8_t header[124] = {};
    readExactly(file, header, 4, name);
    const std::uint32_t headerSize = le32(header);
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        ThrowFileError(name, "unsupported BMP header size " + std::to_string(headerSize) +
                                 " (known: 12, 40, 52, 56, 108, 124)");
    // Checking against the file length first gives a clearer message than the end-of-file error
    // readExactly would raise.
    if (size < kFileHeaderBytes + headerSize)
        ThrowFileError(name,
                       "the file is too short for its " + std::to_string(headerSize) + "-byte BMP header");
    // Reads the other headerSize - 4 bytes, at most 120, behind the size field.
    readExactly(file, header + 4, headerSize - 4, name);

    BmpLayout layout;
    layout.pixelOffset = le32(fileHeader + 10);
    std::int64_t paletteEntries = 0;
    std::int64_t entryBytes = 4;
    std::uint32_t colorsUsed = 0;
    if (headerSize == 12) { // OS/2 1.x: unsigned 16-bit sizes, bottom-up, 3-byte palette entries
        layout.width = le16(header + 4);
        layout.height = le16(header + 6);
        layout.bitCount = le16(header + 10);
        entryBytes = 3;
    } else {
        // The fields are signed 32-bit values: a height of -100 gives height 100 with topDown
        // true.
        layout.width = static_cast<std::int32_t>(le32(header + 4));
        const std::int64_t height = static_cast<std::int32_t>(le32(header + 8));
        layout.topDown = height < 0;
        layout.height = height < 0 ? -height : height;
        layout.bitCount = le16(header + 14);
        layout.compression = le32(header + 16);
        colorsUsed = le32(header + 32);
    }

    if (layout.compression == kJpeg)
        ThrowFileError(name, "BMP files holding a JPEG picture are not supported");
    if (layout.compression == kPng) ThrowFileError(name, "BMP files holding a PNG picture are not supported");
    const int bits = layout.bitCount;
    // The accepted pairs are: uncompressed 1/4/8/16/24/32 bits, RLE8 with 8 bits, RLE4 with 4
    // bits, and BITFIELDS or ALPHABITFIELDS with 16 or 32 bits.
    const bool valid = (layout.compression == kRgb &&
                        (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                       (layout.compression == kRle8 && bits == 8) ||
                       (layout.compression == kRle4 && bits == 4) ||
                       ((layout.compression == kBitfields || layout.compression == kAlphaBitfields) &&
                        (bits == 16 || bits == 32));
    // This comes before the validity test, so an unknown code gets its own message instead of a
    // pixel-format one.
    if (layout.compression > kAlphaBitfields)
        ThrowFileError(name, "unsupported BMP compression " + std::to_string(layout.compression));
    if (!valid)
        ThrowFileError(name, "unsupported BMP pixel format: " + std::to_string(bits) + " bits a pixel, " +
                                 compressionName(layout.compression));
    // The size is checked before masks and palette are read, and long before any pixel memory is
    // allocated.
    RequirePictureSizeAllowed(name, layout.width, layout.height);

    // Colour masks: in the header from V2 on, after a 40-byte header for BITFIELDS.
    std::int64_t afterHeader = kFileHeaderBytes + headerSize;
    if (layout.compression == kBitfields || layout.compression == kAlphaBitfields) {
        // A 40-byte header keeps its 12 or 16 mask bytes after it. Reading them into header + 40
        // lets the same offsets 40/44/48 serve every header, and afterHeader moves past them so
        // the pixel offset must too.
        if (headerSize == 40) {
            const std::uint32_t maskBytes = layout.compression == kAlphaBitfields ? 16 : 12;
            if (size < afterHeader + maskBytes)
                ThrowFileError(name, "the file is too short for its BMP colour masks");
            readExactly(file, header + 40, maskBytes, name);
            afterHeader += maskBytes;
        }
        layout.masks[0] = le32(header + 40), layout.masks[1] = le32(header + 44),
        layout.masks[2] = le32(header + 48);
    } else if (bits == 16) {
        // These are the 5-5-5 defaults for plain 16-bit pixels; the top bit is ignored.
        layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
    } else if (bits == 32) {
        layout.masks[0] = 0xFF0000, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
    }

    // Pixel data may not overlap the headers or masks, and at least one byte of it must lie inside
    // the file.
    if (layout.pixelOffset < afterHeader)
        ThrowFileError(name, "the BMP pixel data offset " + std::to_string(layout.pixelOffset) +
                                 " lies inside the headers");
    if (layout.pixelOffset >= size)
        ThrowFileError(name, "the BMP pixel data would start at byte " + std::to_string(layout.pixelOffset) +
                                 ", past the end of the file (" + std::to_string(size) + " bytes)");

    if (bits <= 8) {
        const std::int64_t full = std::int64_t{1} << bits;
        // Example: an 8-bit file with colorsUsed 0 wants 256 entries. With afterHeader 54 and
        // pixelOffset 1078 there is room for (1078-54)/4 = 256. With pixelOffset 94 only 10
        // entries are read, and the rest stay black.
        paletteEntries = colorsUsed == 0 ? full : std::min<std::int64_t>(colorsUsed, full);
        // Only what lies between the headers and the pixels is palette.
        paletteEntries = std::min(paletteEntries, (layout.pixelOffset - afterHeader) / entryBytes);
        // 1024 bytes holds 256 four-byte entries, the most paletteEntries can be. Reading starts
        // right after the headers and masks.
        std::uint8_t entries[256 * 4];
        readExactly(file, entries, static_cast<std::size_t>(paletteEntries * entryBytes), name);
        for (std::int64_t i = 0; i < paletteEntries; ++i) {
            const std::uint8_t* e = entries + i * entryBytes;
            layout.palette[static_cast<std::size_t>(i)] = {e[0], e[1], e[2]};
        }
    }
    return layout;
}

// Writes width pixels of one file row as blue, green, red into out. An 8-bit index needs no check,
// since the palette has all 256 entries.
void convertRow(const BmpLayout& layout, const std::uint8_t* in, std::uint8_t* out, const Channel* channels) {
    const std::int64_t width = layout.width;
    switch (layout.bitCount) {
    case 8:
        for (std::int64_t x = 0; x < width; ++x, out += 3) {
            const Bgr& c = layout.palette[in[x]];
            out[0] = c.b, out[1] = c.g, out[2] = c.r;
        }
        break;
    case 1:
    case 4: {
        const int bits = layout.bitCount;
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        for (std::int64_t x = 0; x < width; ++x, out += 3) {
            // Leftmost pixel is in the high bits. With 4 bits, x = 3 gives perByte 2 and shift 0,
            // so the low nibble of in[1]; with 1 bit, x = 0 gives shift 7.
            const int shift = 8 - bits * (1 + static_cast<int>(x % perByte));
            const Bgr& c = layout.palette[(in[x / perByte] >> shift) & mask];
            out[0] = c.b, out[1] = c.g, out[2] = c.r;
        }
        break;
    }
    case 16:
        for (std::int64_t x = 0; x < width; ++x, in += 2, out += 3) {
            const std::uint32_t pixel = le16(in);
            // channels holds red, green, blue in the order of masks, so indexes 2, 1, 0 fill blue,
            // green, red.
            out[0] = channels[2](pixel), out[1] = channels[1](pixel), out[2] = channels[0](pixel);
        }
        break;
    case 24:
        // The file's 24-bit byte order already matches TBitmap, so the row is copied whole.
        std::memcpy(out, in, static_cast<std::size_t>(width) * 3);
        break;
    case 32:
        for (std::int64_t x = 0; x < width; ++x, in += 4, out += 3) {
            const std::uint32_t pixel = le32(in);
            // Only masked bits count: the fourth byte is dropped unless a mask selects it.
            out[0] = channels[2](pixel), out[1] = channels[1](pixel), out[2] = channels[0](pixel);
        }
        break;
    }
}

void readUncompressed(std::FILE* file, std::int64_t size, const BmpLayout& layout, const UnicodeString& name,
                      TBitmap& picture) {
    // Example: width 3 at 24 bits gives rowBits 72 and stride (72+31)/32*4 = 12. Two rows then
    // need 12 + 9 = 21 bytes, since the last row may lack its 3 padding bytes.
    const std::int64_t rowBits = layout.width * layout.bitCount;
    const std::int64_t stride = (rowBits + 31) / 32 * 4;
    const std::int64_t needed =
        stride * (layout.height - 1) + (rowBits + 7) / 8; // the last row's padding may be missing
    const std::int64_t available = size - layout.pixelOffset;
    // This runs before AllocatePicture, so a file too short for its claimed size costs no pixel
    // memory.
    if (needed > available)
        ThrowFileError(name, "the BMP header claims " + std::to_string(needed) +
                                 " bytes of pixel data but the file holds only " + std::to_string(available));

    AllocatePicture(picture, name, layout.width, layout.height);
    const Channel channels[3] = {Channel(layout.masks[0]), Channel(layout.masks[1]),
                                 Channel(layout.masks[2])};
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    // The palette may end before pixelOffset, so the file position must be set explicitly.
    if (fseeko(file, static_cast<off_t>(layout.pixelOffset), SEEK_SET) != 0)
        ThrowFileError(name, "cannot seek to the pixel data");
    for (std::int64_t fileRow = 0; fileRow < layout.height; ++fileRow) {
        // With the 21 available bytes above, row 1 reads min(12, 9) = 9 bytes. convertRow only
        // looks at the first (rowBits+7)/8 bytes, so stale buffer bytes past them do no harm.
        const std::int64_t count = std::min(stride, available - fileRow * stride);
        readExactly(file, row.data(), static_cast<std::size_t>(count), name);
        // Bottom-up files store the last scan line first.
        const std::int64_t y = layout.topDown ? fileRow : layout.height - 1 - fileRow;
        convertRow(layout, row.data(), picture.ScanLine(static_cast<int>(y)), channels);
    }
}

// Walks an RLE stream. With no picture it only proves that the stream is sound, so that the
// bitmap is allocated only for data that holds up; with one it paints. Pixels that no run
// covers (skipped by a delta, an early end of line or the end-of-bitmap mark) stay black and
// are never written: a few bytes may rightly describe a large black picture, which then costs
// only the rows its runs reach. Pixels beyond the right edge are dropped.
void walkRle(const std::vector<std::uint8_t>& data, const BmpLayout& layout, const UnicodeString& name,
             TBitmap* picture) {
    const bool fourBit = layout.compression == kRle4;
    const std::string kind = fourBit ? "RLE4" : "RLE8";
    const std::size_t size = data.size();
    // x and y count pixels and rows in file order; put maps y to a scan line.
    std::int64_t x = 0, y = 0;
    std::size_t pos = 0;
    // With no picture put returns at once, so the first pass runs only the checks. Columns past
    // the right edge are ignored here as well.
    const auto put = [&](std::int64_t column, unsigned index) {
        if (!picture || column >= layout.width) return;
        const std::int64_t row = layout.topDown ? y : layout.height - 1 - y;
        std::uint8_t* pixel = picture->ScanLine(static_cast<int>(row)) + column * 3;
        const Bgr& c = layout.palette[index];
        pixel[0] = c.b, pixel[1] = c.g, pixel[2] = c.r;
    };
    // Only runs need a real row: end-of-line and delta may push y past the last row, which is
    // caught when pixels next arrive.
    const auto requireRow = [&] {
        if (y >= layout.height) ThrowFileError(name, kind + " data runs past the last row");
    };
    for (;;) {
        if (pos + 2 > size) {
            // Example: height 2 with two end-of-line marks and then no more bytes is accepted as
            // complete.
            if (y >= layout.height) return; // every row closed, only the end mark is missing
            ThrowFileError(name, kind + " data ends before the last row (no end-of-bitmap mark)");
        }
        const unsigned first = data[pos], second = data[pos + 1];
        pos += 2;
        // RLE8 bytes 05 07 give five pixels of index 7. RLE4 bytes 05 1F give indices 1, F, 1, F,
        // 1. x advances by the full count even past the width.
        if (first > 0) { // a run of one colour (RLE4: two alternating colours)
            requireRow();
            for (unsigned i = 0; i < first && x + i < layout.width; ++i)
                put(x + i, fourBit ? ((i % 2 == 0) ? second >> 4 : second & 15) : second);
            x += first;
        } else if (second == 0) { // end of line
            x = 0;
            ++y;
        } else if (second == 1) { // end of bitmap
            return;
        } else if (second == 2) { // delta
            // The delta moves right by the first byte and on by the second byte's rows in file
            // order; y is checked only when the next run comes.
            if (pos + 2 > size) ThrowFileError(name, kind + " data ends inside a delta");
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
        } else { // absolute run of `second` pixels, padded to a 16-bit boundary
            requireRow();
            // Example: RLE4 with second 5 needs 3 bytes and then one pad byte, so pos advances by
            // 4. RLE8 with second 4 needs 4 bytes and no pad.
            const std::size_t bytes = fourBit ? (second + 1) / 2 : second;
            if (pos + bytes > size) ThrowFileError(name, kind + " data ends inside an absolute run");
            for (unsigned i = 0; i < second && x + i < layout.width; ++i) {
                // In RLE4, even i takes the high nibble and odd i the low nibble of byte i / 2.
                const unsigned byte = data[pos + (fourBit ? i / 2 : i)];
                put(x + i, fourBit ? ((i % 2 == 0) ? byte >> 4 : byte & 15) : byte);
            }
            x += second;
            pos += bytes + (bytes & 1);
        }
    }
}

// Reads everything from pixelOffset to the end of the file, then walks it twice: first to prove
// it, then to paint it.
void readRle(std::FILE* file, std::int64_t size, const BmpLayout& layout, const UnicodeString& name,
             TBitmap& picture) {
    // The stream is never larger than the file, so holding it costs what the file proves.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size - layout.pixelOffset));
    if (fseeko(file, static_cast<off_t>(layout.pixelOffset), SEEK_SET) != 0)
        ThrowFileError(name, "cannot seek to the pixel data");
    readExactly(file, data.data(), data.size(), name);
    // A broken stream throws in this pass, before any pixel memory is allocated.
    walkRle(data, layout, name, nullptr);
    AllocatePicture(picture, name, layout.width, layout.height);
    walkRle(data, layout, name, &picture);
}

} // namespace

// Parses the headers, then dispatches: RLE goes to readRle and everything else, uncompressed or
// BITFIELDS, to readUncompressed.
void ReadBmp(std::FILE* file, std::int64_t size, const UnicodeString& name, TBitmap& picture) {
    const BmpLayout layout = readLayout(file, size, name);
    if (layout.compression == kRle8 || layout.compression == kRle4)
        readRle(file, size, layout, name, picture);
    else
        readUncompressed(file, size, layout, name, picture);
}

// Emptying the bitmap first and again on any exception means a failed load leaves it 0 x 0, never
// half-painted. The original exception is rethrown unchanged.
void TBitmap::LoadFromFile(const UnicodeString& fileName) {
    *this = TBitmap();
    try {
        OpenedPicture opened = OpenPictureFile(fileName);
        ReadBmp(opened.file.get(), opened.size, fileName, *this);
    } catch (...) {
        *this = TBitmap();
        throw;
    }
}
