/*
 * Checks the JPEG decoder and encoder behind TJPEGImage and DecodeJpegFileInBands. Each kind of
 * encoded picture is decoded from a file and compared with its photo-like source within a mean
 * tolerance. Where plain libjpeg can give RGB, the result must also match its decode byte for
 * byte. The picture is then decoded again in bands of several sizes, which must join into the same
 * picture. Other tests check that stream, memory and file loading decode alike and that encoding
 * matches libjpeg at a clamped quality. They also check that broken files are refused with one
 * reason through every entry point, and that exceptions from callers or streams pass through
 * unchanged.
 */
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "platform/core/exception.h"
#include "platform/core/file_stream.h"
#include "platform/core/jpeg_image.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/case_name.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/photo_like.h"
#include "tests/support/picture_refusal.h"
#include "tests/support/temp_folder.h"

namespace {

// What plain libjpeg gives with every default and RGB output, as djpeg does: our decoder
// must match it byte for byte.
struct PlainErrors {
    // Kept first so that the error-manager pointer libjpeg holds can be cast back to the whole
    // struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};
void plainError(j_common_ptr codec) {
    // libjpeg's own error exit ends the process; jumping back lets plainDecodeGuarded report
    // failure instead.
    std::longjmp(reinterpret_cast<PlainErrors*>(codec->err)->jump, 1);
}

bool plainDecodeGuarded(jpeg_decompress_struct* codec, PlainErrors* errors,
                        const std::vector<std::uint8_t>* bytes, TBitmap* out) {
    // setjmp returns nonzero when plainError jumps back, and the function then gives up. Keeping
    // setjmp in its own function means no local of plainDecode changes between setjmp and the
    // jump, so those locals keep known values afterwards.
    if (setjmp(errors->jump)) return false;
    jpeg_mem_src(codec, bytes->data(), static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(codec, TRUE);
    // Set after the header is read, since jpeg_read_header fills in the default output colour
    // space.
    codec->out_color_space = JCS_RGB;
    jpeg_start_decompress(codec);
    out->SetSize(static_cast<int>(codec->output_width), static_cast<int>(codec->output_height));
    while (codec->output_scanline < codec->output_height) {
        JSAMPROW row = out->ScanLine(static_cast<int>(codec->output_scanline));
        jpeg_read_scanlines(codec, &row, 1);
        // libjpeg gives each pixel in RGB order. Swapping the first and third bytes puts it in the
        // bitmap's byte order, the order the decoder under test produces.
        for (int x = 0; x < out->Width(); ++x)
            std::swap(row[x * 3], row[x * 3 + 2]);
    }
    jpeg_finish_decompress(codec);
    return true;
}

TBitmap plainDecode(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct codec{};
    PlainErrors errors{};
    codec.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = plainError;
    jpeg_create_decompress(&codec);
    TBitmap out;
    const bool ok = plainDecodeGuarded(&codec, &errors, &bytes, &out);
    // The codec is destroyed on both paths, after success or after a jump.
    jpeg_destroy_decompress(&codec);
    if (!ok) ADD_FAILURE() << "plain libjpeg could not decode the fixture";
    return out;
}

TBitmap decodeFile(const std::string& path) {
    TJPEGImage jpeg;
    // Asks for 24-bit output, so the result has three bytes a pixel like the sources and the plain
    // decode.
    jpeg.PixelFormat = jf24Bit;
    jpeg.LoadFromFile(UnicodeString::FromUtf8(path));
    TBitmap out;
    jpeg.AssignTo(out);
    return out;
}

// The banded file decoder's bands put together again; checks that they come in order.
TBitmap decodeFileInBands(const std::string& path, std::size_t bandBytes) {
    TBitmap out;
    int nextRow = 0;
    DecodeJpegFileInBands(
        UnicodeString::FromUtf8(path), bandBytes, [&](int width, int height) { out.SetSize(width, height); },
        [&](int firstRow, int rowCount, const std::uint8_t* rows) {
            // Each band must begin where the previous one ended and hold at least one row. By the
            // end the rows must cover the full height.
            EXPECT_EQ(firstRow, nextRow);
            EXPECT_GE(rowCount, 1);
            // The band's rows arrive packed at the bitmap's row length, so one copy fills them
            // all.
            std::memcpy(out.ScanLine(firstRow), rows, out.RowBytes() * static_cast<std::size_t>(rowCount));
            nextRow = firstRow + rowCount;
        });
    EXPECT_EQ(nextRow, out.Height());
    return out;
}

TBitmap decodeMemory(const std::vector<std::uint8_t>& bytes, const UnicodeString& sourceName) {
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(bytes.data(), bytes.size(), sourceName);
    TBitmap out;
    jpeg.AssignTo(out);
    return out;
}

TBitmap greyOf(const TBitmap& picture) {
    TBitmap out;
    out.SetSize(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            // All three channels get the same grey level.
            const std::uint8_t g = JpegFixtureGrey(picture.ScanLine(y) + x * 3);
            std::uint8_t* p = out.ScanLine(y) + x * 3;
            p[0] = p[1] = p[2] = g;
        }
    return out;
}

struct JpegCase {
    std::string name;
    JpegOptions options;
    bool comparableToPlainLibjpeg; // plain libjpeg cannot give RGB for ink colours
};

JpegOptions with(void (*set)(JpegOptions&)) {
    JpegOptions o;
    // Every kind starts from quality 95, and its lambda then changes only what that kind needs.
    // Captureless lambdas convert to the function pointer.
    o.quality = 95;
    set(o);
    return o;
}

std::vector<JpegCase> kinds() {
    // lumaH and lumaV are the luma sampling factors, here 1 by 1, 2 by 1 and 1 by 2; the first
    // kind keeps the defaults.
    return {
        {"Baseline420", with([](JpegOptions&) {}), true},
        {"Baseline444", with([](JpegOptions& o) { o.lumaH = o.lumaV = 1; }), true},
        {"Baseline422", with([](JpegOptions& o) { o.lumaH = 2, o.lumaV = 1; }), true},
        {"Baseline440", with([](JpegOptions& o) { o.lumaH = 1, o.lumaV = 2; }), true},
        {"Progressive", with([](JpegOptions& o) { o.progressive = true; }), true},
        {"Arithmetic", with([](JpegOptions& o) { o.arithmetic = true; }), true},
        {"ProgressiveArithmetic", with([](JpegOptions& o) { o.progressive = o.arithmetic = true; }), true},
        {"RestartMarkers", with([](JpegOptions& o) { o.restartRows = 1; }), true},
        {"Greyscale", with([](JpegOptions& o) { o.greyscale = true; }), true},
        {"GreyscaleProgressive", with([](JpegOptions& o) { o.greyscale = o.progressive = true; }), true},
        {"AdobeCmyk", with([](JpegOptions& o) { o.ink = JpegInk::Cmyk, o.lumaH = o.lumaV = 1; }), false},
        {"PlainCmyk",
         with([](JpegOptions& o) { o.ink = JpegInk::Cmyk, o.adobeMarker = false, o.lumaH = o.lumaV = 1; }),
         false},
        {"AdobeYcck", with([](JpegOptions& o) { o.ink = JpegInk::Ycck; }), false},
    };
}

class JpegDecoding : public ::testing::TestWithParam<JpegCase> {};

// Lossy: at quality 95 the photo-like source comes back within a few levels on average
// (chroma subsampling costs most at the sharp shape edges, so the bound is on the mean).
TEST_P(JpegDecoding, ComesBackCloseToTheSourceAndEqualToPlainLibjpeg) {
    const JpegCase& c = GetParam();
    const TBitmap source = MakePhotoLike(61, 37, 3); // not a multiple of the block or MCU size
    const std::vector<std::uint8_t> bytes = EncodeJpeg(source, c.options);
    TempFolder dir;
    WriteFileBytes(dir.at("case.jpg"), bytes);
    const TBitmap decoded = decodeFile(dir.at("case.jpg"));
    ASSERT_EQ(decoded.Width(), 61);
    ASSERT_EQ(decoded.Height(), 37);
    // Greyscale kinds are compared with the grey of the source, since their files hold no colour.
    const TBitmap& reference = c.options.greyscale ? greyOf(source) : source;
    EXPECT_LT(MeanChannelDifference(decoded, reference), 4.0);
    if (c.options.greyscale) {
        EXPECT_TRUE(SamePixels(decoded, greyOf(decoded))) << "grey must give equal channels";
    }
    if (c.comparableToPlainLibjpeg) {
        EXPECT_TRUE(SamePixels(decoded, plainDecode(bytes)));
    }
    // Band by band: a row a band, an uneven split (61 x 3 bytes a row: 5 rows a band, the last
    // band 2 rows) and the whole picture in one band.
    for (const std::size_t bandBytes :
         {std::size_t{1}, std::size_t{61 * 3 * 5 + 100}, std::size_t{1} << 20}) {
        SCOPED_TRACE(bandBytes);
        EXPECT_TRUE(SamePixels(decodeFileInBands(dir.at("case.jpg"), bandBytes), decoded));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, JpegDecoding, ::testing::ValuesIn(kinds()), CaseName());

TEST(JpegDecoding, StreamMemoryAndFileGiveTheSamePicture) {
    const std::vector<std::uint8_t> bytes = EncodeJpeg(MakePhotoLike(300, 200, 5));
    TempFolder dir;
    const std::size_t prefix = 7; // some other format's header before the JPEG
    std::vector<std::uint8_t> container(prefix, 0x5A);
    for (std::uint8_t b : bytes)
        container.push_back(b);
    WriteFileBytes(dir.at("container"), container);
    WriteFileBytes(dir.at("plain.jpg"), bytes);

    TFileStream stream(UnicodeString::FromUtf8(dir.at("container")), fmOpenRead);
    std::vector<std::uint8_t> skipped(prefix);
    // LoadFromStream must start at the stream's current position. Reading past the seven prefix
    // bytes first leaves it at the JPEG data.
    stream.ReadBuffer(skipped.data(), prefix);
    TJPEGImage fromStream;
    fromStream.LoadFromStream(stream, u"container");
    TBitmap a;
    fromStream.AssignTo(a);
    const TBitmap b = decodeMemory(bytes, u"memory");
    const TBitmap c = decodeFile(dir.at("plain.jpg"));
    // Stream and memory loading must give exactly the pixels of file loading.
    EXPECT_TRUE(SamePixels(a, c));
    EXPECT_TRUE(SamePixels(b, c));
}

// Encoding: exactly what libjpeg makes with jpeg_set_defaults and jpeg_set_quality alone.
TEST(JpegEncoding, IsPlainLibjpegAtTheQualityClampedToOneToHundred) {
    const TBitmap source = MakePhotoLike(45, 29, 9);
    // Quality is clamped to 1 to 100: 0 and -20 become 1, 250 becomes 100, and values inside the
    // range stay as they are.
    const struct {
        int asked, used;
    } qualities[] = {{75, 75}, {1, 1}, {0, 1}, {-20, 1}, {100, 100}, {250, 100}};
    for (const auto& q : qualities) {
        SCOPED_TRACE(q.asked);
        TJPEGImage jpeg;
        jpeg.Assign(source);
        jpeg.CompressionQuality = q.asked;
        JpegOptions plain;
        plain.quality = q.used;
        // The saved bytes must equal the test encoder's output when it is given only the quality.
        EXPECT_EQ(jpeg.SaveToMemory(), EncodeJpeg(source, plain));
    }
}

TEST(JpegEncoding, SaveToStreamWritesAtThePositionAndDecodesBack) {
    TJPEGImage jpeg;
    jpeg.Bitmap() = MakePhotoLike(1000, 24, 2); // a mosaic strip, as the ZKR codec writes
    jpeg.CompressionQuality = 90;
    const std::vector<std::uint8_t> expected = jpeg.SaveToMemory();
    TempFolder dir;
    const UnicodeString path = UnicodeString::FromUtf8(dir.at("out.zkr"));
    {
        TFileStream out(path, fmCreate);
        // Four bytes already written put the stream's position at 4, where the JPEG data must
        // begin.
        out.WriteBuffer("head", 4);
        jpeg.SaveToStream(out);
        out.Close();
    }
    std::vector<std::uint8_t> file = ReadFileBytes(dir.at("out.zkr"));
    // The file holds the four header bytes and then exactly the bytes SaveToMemory gave.
    ASSERT_EQ(file.size(), expected.size() + 4);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + 4));

    // The saved data must also decode back within the same mean bound used for the decoding kinds.
    EXPECT_LT(MeanChannelDifference(decodeMemory(expected, u"mosaic"), jpeg.Bitmap()), 4.0);
}

TEST(JpegEncoding, RefusesAnEmptyPicture) {
    TJPEGImage jpeg;
    // A default TJPEGImage has no pixels, so saving must throw.
    EXPECT_THROW(jpeg.SaveToMemory(), Exception);
}

struct BadJpeg {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

std::vector<std::uint8_t> goodJpeg(JpegOptions options = {}) {
    return EncodeJpeg(MakePhotoLike(64, 64, 1), options);
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    // Each cut must really shorten the data, otherwise the case would be a whole file.
    EXPECT_LT(size, bytes.size());
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> withoutEndMarker(std::vector<std::uint8_t> bytes) {
    // Drops the last two bytes, the end-of-image marker.
    bytes.resize(bytes.size() - 2);
    return bytes;
}

// The start-of-frame header claiming another size.
std::vector<std::uint8_t> claimingSize(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> bytes = goodJpeg();
    // Finds the first baseline start-of-frame marker, 0xFF 0xC0. It is followed by a two-byte
    // length, one precision byte, then height and width, each two bytes with the high byte first.
    // The bound i + 8 keeps every write inside the data.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = static_cast<std::uint8_t>(height >> 8),
                      bytes[i + 6] = static_cast<std::uint8_t>(height);
            bytes[i + 7] = static_cast<std::uint8_t>(width >> 8),
                      bytes[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    return bytes;
}

// Entropy-coded data overwritten with a byte pattern that is no valid Huffman code.
std::vector<std::uint8_t> scrambled() {
    std::vector<std::uint8_t> bytes = goodJpeg();
    // Overwrites the 300 bytes from 400 to 100 before the end. This leaves the front headers and
    // the end marker as they were.
    for (std::size_t i = bytes.size() - 400; i < bytes.size() - 100; ++i)
        bytes[i] = 0xFE;
    return bytes;
}

std::vector<std::uint8_t> tablesOnly() {
    std::vector<std::uint8_t> bytes = goodJpeg();
    std::vector<std::uint8_t> out = {0xFF, 0xD8};
    // Walks marker segments from just after the start marker. Each is two marker bytes and then a
    // big-endian length that counts itself and the payload but not the marker, so the next segment
    // starts 2 + length further on.
    for (std::size_t i = 2; i + 4 < bytes.size();) { // keep the quantisation and Huffman tables only
        const std::size_t length = static_cast<std::size_t>(bytes[i + 2] << 8 | bytes[i + 3]);
        // Only quantisation (0xDB) and Huffman (0xC4) segments are copied, and the walk stops at
        // the start of scan (0xDA). So neither the frame header nor any image data is kept.
        if (bytes[i + 1] == 0xDB || bytes[i + 1] == 0xC4)
            out.insert(out.end(), bytes.begin() + i, bytes.begin() + i + 2 + length);
        if (bytes[i + 1] == 0xDA) break;
        i += 2 + length;
    }
    // Ending with the end marker gives a stream that holds tables but no picture.
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

class BadJpegFiles : public ::testing::TestWithParam<BadJpeg> {};

TEST_P(BadJpegFiles, AreRefusedWithTheReason) {
    const BadJpeg& c = GetParam();
    // Each bad file must be refused three ways with the same reason: by the shared refusal helper,
    // by the banded file decoder and by loading from memory.
    EXPECT_EQ(RefusalOf(c.bytes, "bad.jpg"), c.reason);
    // The banded file decoder refuses it alike.
    TempFolder dir;
    WriteFileBytes(dir.at("bad.jpg"), c.bytes);
    try {
        DecodeJpegFileInBands(
            UnicodeString::FromUtf8(dir.at("bad.jpg")), 4096, [](int, int) {},
            [](int, int, const std::uint8_t*) {});
        ADD_FAILURE() << "no exception from the banded decoder";
    } catch (const Exception& e) {
        // The banded decoder puts the file's path and ": " before the reason.
        EXPECT_EQ(std::string(e.what()), dir.at("bad.jpg") + ": " + c.reason);
    }
    // From memory the same refusal, naming the source given.
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromMemory(c.bytes.data(), c.bytes.size(), u"block mosaic");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "block mosaic: " + c.reason);
    }
}

// The banded decoder here uses 4096-byte bands. 65000 x 65000 x 3 is about 12.7e9 bytes, over 2
// GiB, so that header is refused on size. 26000 x 26000 x 3 is 2,028,000,000 bytes, just under 2
// GiB (2,147,483,648). That header passes the size check and fails only when the data runs out.
INSTANTIATE_TEST_SUITE_P(
    OneOfEachKind, BadJpegFiles,
    ::testing::Values(
        BadJpeg{"NotJpeg", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, "Not a JPEG file: starts with 0x89 0x50"},
        BadJpeg{"CutInTheHeader", cut(goodJpeg(), 100), "Premature end of JPEG file"},
        BadJpeg{"CutInThePixels", cut(goodJpeg(), goodJpeg().size() / 2), "Premature end of JPEG file"},
        BadJpeg{"CutProgressive", cut(goodJpeg(JpegOptions{.progressive = true}), 1500),
                "Premature end of JPEG file"},
        BadJpeg{"DamagedPixels", scrambled(), "Corrupt JPEG data: premature end of data segment"},
        BadJpeg{"CutArithmetic", cut(goodJpeg(JpegOptions{.arithmetic = true}), 1000),
                "Premature end of JPEG file"},
        BadJpeg{"CutWithRestartMarkers", cut(goodJpeg(JpegOptions{.restartRows = 1}), 1000),
                "Premature end of JPEG file"},
        BadJpeg{"HundredsOfScans", goodJpeg(JpegOptions{.greyscale = true, .hundredsOfScans = true}),
                "the JPEG data has more than 500 scans"},
        BadJpeg{"ProgressiveWithoutEndMarker", withoutEndMarker(goodJpeg(JpegOptions{.progressive = true})),
                "Premature end of JPEG file"},
        BadJpeg{"TablesButNoPicture", tablesOnly(), "JPEG datastream contains no image"},
        BadJpeg{"TooLarge", claimingSize(65000, 65000),
                "a picture of 65000 x 65000 pixels is too large (its 24-bit pixels would exceed 2 GiB)"},
        BadJpeg{"HeaderClaimsFarMoreThanTheData", claimingSize(26000, 26000),
                "Corrupt JPEG data: premature end of data segment"}),
    CaseName());

TEST(JpegDecoding, NothingToDecodeIsRefused) {
    TJPEGImage jpeg;
    try {
        // No bytes at all gets a reason of its own, prefixed with the source name.
        jpeg.LoadFromMemory(nullptr, 0, u"nothing");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "nothing: there is no JPEG data");
    }
    TempFolder dir;
    WriteFileBytes(dir.at("a.jpg"), goodJpeg());
    TFileStream stream(UnicodeString::FromUtf8(dir.at("a.jpg")), fmOpenRead);
    // Reading the whole file leaves the stream at its end, so LoadFromStream finds no data there.
    std::vector<std::uint8_t> all(goodJpeg().size());
    stream.ReadBuffer(all.data(), all.size());
    EXPECT_THROW(jpeg.LoadFromStream(stream, u"at its end"), Exception);
}

// A sequential picture whose data is whole but whose end marker is missing is decoded: the
// Huffman decoder would warn if it still needed data. Progressive and arithmetic-coded
// pictures cannot tell the two apart and are refused (see the bad files).
// The caller's own refusal, from the size or from a band, stops the decoding and reaches it as it was thrown.
TEST(JpegDecoding, BandedDecoderPassesTheCallersExceptionOn) {
    TempFolder dir;
    WriteFileBytes(dir.at("a.jpg"), goodJpeg());
    struct Stop {
        int afterBands;
    };
    // With 0 the size callback throws at once. With 2 the size callback and the first band pass,
    // and the second band throws.
    for (const int afterBands : {0, 2}) {
        SCOPED_TRACE(afterBands);
        // Counts calls to both callbacks together: the size callback is call 0 and each band adds
        // one.
        int bands = 0;
        const auto stopAfter = [&] {
            if (bands++ == afterBands) throw Stop{afterBands};
        };
        try {
            DecodeJpegFileInBands(
                UnicodeString::FromUtf8(dir.at("a.jpg")), 64 * 3 * 8,
                [&](int width, int height) {
                    EXPECT_EQ(width, 64);
                    EXPECT_EQ(height, 64);
                    stopAfter();
                },
                [&](int, int, const std::uint8_t*) { stopAfter(); });
            ADD_FAILURE() << "no exception";
        } catch (const Stop& stop) {
            EXPECT_EQ(stop.afterBands, afterBands);
        }
    }
}

TEST(JpegDecoding, AMissingEndMarkerAloneLosesNothing) {
    const std::vector<std::uint8_t> whole = goodJpeg();
    const std::vector<std::uint8_t> cutShort = withoutEndMarker(whole);
    EXPECT_TRUE(SamePixels(decodeMemory(cutShort, u"no end marker"), decodeMemory(whole, u"whole")));
}

// Bytes between marker segments draw a libjpeg warning but leave the picture whole: it is
// decoded as if they were not there.
TEST(JpegDecoding, ExtraneousBytesBetweenMarkersAreTolerated) {
    const std::vector<std::uint8_t> clean = goodJpeg();
    std::vector<std::uint8_t> dirty(clean.begin(), clean.begin() + 20); // SOI and the JFIF segment
    for (int i = 0; i < 5; ++i)
        dirty.push_back(0x42);
    dirty.insert(dirty.end(), clean.begin() + 20, clean.end());
    // After the five inserted bytes, index 25 must hold the 0xFF that begins the next marker. This
    // confirms that offset 20 was a segment boundary.
    ASSERT_EQ(dirty[25], 0xFF);
    EXPECT_TRUE(SamePixels(decodeMemory(dirty, u"dirty"), decodeMemory(clean, u"clean")));
}

// A stream that fails part-way: its own exception reaches the caller unchanged, whether libjpeg
// was reading or writing when it failed.
class FailingStream : public TStream {
public:
    FailingStream(std::vector<std::uint8_t> bytes, std::size_t failAt)
        : bytes_(std::move(bytes)), failAt_(failAt) {}
    void ReadBuffer(void* buffer, std::size_t count) override {
        // A short read becomes an exception, because a whole buffer was asked for.
        if (Read(buffer, count) != count) throw Exception("short");
    }
    std::size_t Read(void* buffer, std::size_t count) override {
        // Any read that starts at or past failAt throws. A read that starts before it returns as
        // much as asked for, up to the end of the data.
        if (position_ >= failAt_) throw Exception(name_.ToUtf8() + ": the disk went away");
        count = std::min(count, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }
    void WriteBuffer(const void*, std::size_t count) override {
        // A write that would pass failAt throws before the position moves. Earlier writes only
        // advance the position and store nothing.
        if (position_ + count > failAt_) throw Exception(name_.ToUtf8() + ": the disk is full");
        position_ += count;
    }
    std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    // Errors thrown by the stream carry this name, the same one the test passes to LoadFromStream.
    const UnicodeString& Name() const override { return name_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t failAt_;
    std::size_t position_ = 0;
    UnicodeString name_ = u"stream.zkr";
};

TEST(JpegStreams, AFailingStreamsOwnErrorReachesTheCaller) {
    const std::vector<std::uint8_t> bytes = EncodeJpeg(MakePhotoLike(1000, 800, 4));
    // The data must exceed 70000 bytes, so the decoder has to read a second time and hit the
    // failure.
    ASSERT_GT(bytes.size(), 70000u);
    FailingStream reading(bytes, 1); // the first 64 KiB come through, the next read fails
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromStream(reading, u"stream.zkr");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "stream.zkr: the disk went away");
    }
    // After a failed load the image holds no picture.
    EXPECT_EQ(jpeg.Width(), 0);

    // There is nothing to read; writing fails once it would pass 1000 bytes.
    FailingStream writing({}, 1000);
    jpeg.Bitmap() = MakePhotoLike(400, 300, 4);
    try {
        jpeg.SaveToStream(writing);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "stream.zkr: the disk is full");
    }
}

} // namespace
