// Small files that claim large pictures: each is refused, or opens, without costing more
// memory than its data really decodes.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "tests/support/case_name.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/memory_peak.h"
#include "tests/support/photo_like.h"
#include "tests/support/picture_refusal.h"

namespace {

// Deterministic bytes with no structure.
std::vector<std::uint8_t> junk(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t state = 12345;
    for (std::uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
}

// A small JPEG's markers through its first scan header, its frame claiming width x height,
// then `entropyBytes` of entropy-coded data (junk unless given) and an end marker.
std::vector<std::uint8_t> jpegClaiming(const JpegOptions& options, std::uint16_t width, std::uint16_t height,
                                       const std::vector<std::uint8_t>& entropy) {
    std::vector<std::uint8_t> bytes = EncodeJpeg(MakePhotoLike(16, 16, 1), options);
    std::size_t i = 2;
    for (;;) {
        const std::uint8_t marker = bytes[i + 1];
        const std::size_t length = static_cast<std::size_t>(bytes[i + 2] << 8 | bytes[i + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            putBigEndian(bytes, i + 5, height, 2);
            putBigEndian(bytes, i + 7, width, 2);
        }
        i += 2 + length;
        if (marker == 0xDA) break;
    }
    bytes.resize(i);
    bytes.insert(bytes.end(), entropy.begin(), entropy.end());
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

void appendPngChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    const std::size_t start = png.size();
    png.resize(start + 8);
    putBigEndian(png, start, static_cast<std::uint32_t>(data.size()), 4);
    png.insert(png.end(), type, type + 4);
    png.erase(png.begin() + static_cast<std::ptrdiff_t>(start + 4),
              png.begin() + static_cast<std::ptrdiff_t>(start + 8));
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0, png.data() + start + 4, static_cast<uInt>(data.size() + 4));
    png.resize(png.size() + 4);
    putBigEndian(png, png.size() - 4, static_cast<std::uint32_t>(crc), 4);
}

// An 8-bit RGB PNG claiming width x height whose image data is a zlib header and then junk.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height, std::size_t junkBytes) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    std::vector<std::uint8_t> header(13, 0);
    putBigEndian(header, 0, width, 4);
    putBigEndian(header, 4, height, 4);
    header[8] = 8; // bit depth
    header[9] = 2; // RGB
    appendPngChunk(png, "IHDR", header);
    std::vector<std::uint8_t> data = {0x78, 0x01};
    const std::vector<std::uint8_t> rest = junk(junkBytes);
    data.insert(data.end(), rest.begin(), rest.end());
    appendPngChunk(png, "IDAT", data);
    appendPngChunk(png, "IEND", {});
    return png;
}

struct Bomb {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string fileName;
    std::string reason;
};

class SmallFilesClaimingLargePictures : public ::testing::TestWithParam<Bomb> {};

// Each is refused, and the refusal costs a few megabytes however large the claimed picture.
TEST_P(SmallFilesClaimingLargePictures, AreRefusedCheaply) {
    const Bomb& c = GetParam();
    std::string reason;
    const std::int64_t growth = PeakMemoryGrowth([&] { reason = RefusalOf(c.bytes, c.fileName); });
    EXPECT_EQ(reason, c.reason);
    if (growth < 0) GTEST_SKIP() << "the peak resident set cannot be reset here";
    EXPECT_LT(growth, 48 << 20);
}

INSTANTIATE_TEST_SUITE_P(Table, SmallFilesClaimingLargePictures,
                         ::testing::Values(Bomb{"SequentialJpegWithJunk",
                                                jpegClaiming({}, 26000, 27000, junk(33000)), "bomb.jpg",
                                                "Corrupt JPEG data: premature end of data segment"},
                                           Bomb{"PngWithJunk", pngClaiming(26000, 27000, 2100000), "bomb.png",
                                                "IDAT: invalid code lengths set"}),
                         CaseName());

} // namespace
