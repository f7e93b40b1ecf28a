/*
 * Checks the ZKR file: a 16-byte header of width, height, background and record count, 20 bytes
 * per record, then a JPEG mosaic 1000 pixels wide holding the coded blocks. Files written by
 * WriteZkrFile are compared with the codec's own Encode and Save steps, read back through
 * ReadZkrFile against Load, Decode and the reference coder, and handed to libjpeg's djpeg and
 * cjpeg tools. Spoiled or hand-built files must be refused with the path and a reason.
 * PeakLiveBytesDuring bounds the memory reading takes, even for records that claim enormous
 * pictures.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_fields.h"
#include "live_bytes.h"
#include "platform/core/exception.h"
#include "platform/core/file_stream.h"
#include "platform/core/jpeg_image.h"
#include "reference_level_coding.h"
#include "test_pictures.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/temp_folder.h"
#include "zkr/block_mosaic.h"
#include "zkr/zkr.h"
#include "zkr/zkr_file.h"

namespace {

using namespace zkr_test;

// Everything WriteZkrFile takes. pixels holds width * height * 3 bytes.
struct Saved {
    int width, height, background;
    std::vector<ZKR_RECT> records;
    std::vector<std::uint8_t> pixels;
    int quality;
};

// A photo-like picture with three records, one of them running past the picture's right edge.
Saved Example(int width = 240, int height = 160) {
    // The third record starts in the last 5 columns of the row above row height - 20 and runs
    // width + 100 pixels, so each of its rows ends 95 columns into the row below.
    return {width,
            height,
            60,
            {{20, 30, 80, 50, 100}, {150, 10, 60, 120, 30}, {-5, height - 20, width + 100, 30, 80}},
            PhotoLikePicture(width, height, 11),
            95};
}

void Write(const std::string& path, const Saved& s) {
    WriteZkrFile(UnicodeString::FromUtf8(path), s.width, s.height, s.background, s.records, s.pixels.data(),
                 s.quality);
}

ZkrPicture Read(const std::string& path) {
    return ReadZkrFile(UnicodeString::FromUtf8(path));
}

std::vector<std::uint8_t> Pixels(const ZkrPicture& picture) {
    return {picture.pixels.get(), picture.pixels.get() + picture.PixelBytes()};
}

std::size_t MosaicStart(const std::vector<std::uint8_t>& file) {
    // With Example's 3 records the mosaic starts at byte 16 + 60 = 76.
    return 16 + 20 * static_cast<std::size_t>(Int32At(file, 12));
}

// The picture the codec alone gives back, before any JPEG loss.
std::vector<std::uint8_t> CodedWithoutJpeg(const Saved& s) {
    const int n = static_cast<int>(s.records.size());
    // The codec's own round trip with no file, so that the only difference from a file read back
    // is the JPEG loss.
    std::vector<std::uint8_t> blocks(
        static_cast<std::size_t>(ZKR::BlockArraySize(s.width, s.height, s.background, n, s.records.data())),
        0);
    const int size =
        ZKR::Encode(s.width, s.height, s.pixels.data(), blocks.data(), s.background, n, s.records.data());
    std::vector<std::uint8_t> out(s.pixels.size(), 0);
    ZKR::Decode(s.width, s.height, out.data(), blocks.data(), static_cast<unsigned>(size), s.background, n,
                s.records.data());
    return out;
}

std::vector<std::uint8_t> JpegOf(int width, int height, std::uint8_t value) {
    TJPEGImage jpeg;
    jpeg.Bitmap().SetSize(width, height);
    // The fill runs width * height * 3 bytes on from ScanLine(0), taking the rows as one
    // contiguous run.
    std::fill(jpeg.Bitmap().ScanLine(0), jpeg.Bitmap().ScanLine(0) + width * height * 3, value);
    return jpeg.SaveToMemory();
}

std::string Quoted(const std::string& path) {
    // Single quotes make the shell take each path as one word.
    return "'" + path + "'";
}

TEST(ZkrFile, ReadsBackItsHeaderRecordsAndThePictureWithinTheJpegLoss) {
    TempFolder folder;
    const Saved saved = Example();
    Write(folder.at("a.zkr"), saved);

    const ZkrPicture read = Read(folder.at("a.zkr"));

    EXPECT_EQ(read.width, saved.width);
    EXPECT_EQ(read.height, saved.height);
    EXPECT_EQ(read.backgroundQuality, saved.background);
    EXPECT_EQ(read.records, saved.records);
    // The JPEG loss: the mosaic sets unrelated blocks side by side, and the encoder's default 2 x 2
    // chroma subsampling blends colour across neighbouring blocks, so single bytes at block seams
    // can move far even at quality 95; on average the picture moves by a few steps, and a block
    // in the wrong place would move it by tens.
    const auto expected = CodedWithoutJpeg(saved);
    const auto pixels = Pixels(read);
    ASSERT_EQ(pixels.size(), expected.size());
    double total = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int diff = std::abs(int{pixels[i]} - int{expected[i]});
        total += diff;
        // The limits allow a mean difference under 4 and at most 1 byte in 100 off by more than
        // 32.
        far += diff > 32;
    }
    EXPECT_LT(total / static_cast<double>(expected.size()), 4.0);
    EXPECT_LE(far, expected.size() / 100);
}

TEST(ZkrFile, HoldsTheHeaderTheRecordsAndTheMosaicThatEncodeThenSaveWrite) {
    TempFolder folder;
    const Saved s = Example();
    Write(folder.at("whole.zkr"), s);

    {
        // The same file built by hand: header, records, then Save's JPEG of the encoded blocks.
        // Both files must match byte for byte, so the writer adds nothing more.
        TFileStream stream(UnicodeString::FromUtf8(folder.at("steps.zkr")), fmCreate);
        const ZKR_HEADER header{s.width, s.height, s.background, static_cast<int>(s.records.size())};
        stream.WriteBuffer(&header, sizeof header);
        for (const ZKR_RECT& r : s.records)
            stream.WriteBuffer(&r, sizeof r);
        const int n = static_cast<int>(s.records.size());
        std::vector<std::uint8_t> blocks(static_cast<std::size_t>(ZKR::BlockArraySize(
                                             s.width, s.height, s.background, n, s.records.data())),
                                         0);
        const int size =
            ZKR::Encode(s.width, s.height, s.pixels.data(), blocks.data(), s.background, n, s.records.data());
        ZKR::Save(size, blocks.data(), &stream, s.quality);
        stream.Close();
    }

    EXPECT_EQ(ReadFileBytes(folder.at("whole.zkr")), ReadFileBytes(folder.at("steps.zkr")));
}

TEST(ZkrFile, DecodesExactlyAsLoadThenDecode) {
    TempFolder folder;
    const Saved s = Example();
    Write(folder.at("a.zkr"), s);

    std::vector<std::uint8_t> blocks;
    std::vector<std::uint8_t> out(s.pixels.size(), 0);
    {
        TFileStream stream(UnicodeString::FromUtf8(folder.at("a.zkr")), fmOpenRead);
        ZKR_HEADER header;
        stream.ReadBuffer(&header, sizeof header);
        std::vector<ZKR_RECT> records(static_cast<std::size_t>(header.rectCount));
        stream.ReadBuffer(records.data(), records.size() * sizeof(ZKR_RECT));
        // Load decodes the mosaic that follows the records into blocks and returns its byte count.
        const int mosaicBytes = ZKR::Load(blocks, &stream);
        EXPECT_EQ(static_cast<std::size_t>(mosaicBytes), blocks.size()); // whole block rows
        ZKR::Decode(header.width, header.height, out.data(), blocks.data(),
                    static_cast<unsigned>(blocks.size()), header.backgroundQuality, header.rectCount,
                    records.data());
    }

    // Reading the file must give exactly the pixels of Load then Decode.
    EXPECT_EQ(Pixels(Read(folder.at("a.zkr"))), out);
}

TEST(ZkrFile, MosaicIsAStandardJpegThatLibjpegsOwnDecoderReadsAlike) {
    TempFolder folder;
    const Saved s = Example();
    Write(folder.at("a.zkr"), s);
    const auto file = ReadFileBytes(folder.at("a.zkr"));
    // The mosaic is everything after the records, here from byte 76.
    WriteFileBytes(folder.at("mosaic.jpg"),
                   {file.begin() + static_cast<long>(MosaicStart(file)), file.end()});

    // djpeg must decode the bare mosaic with exit status 0.
    ASSERT_EQ(std::system(("djpeg -outfile " + Quoted(folder.at("mosaic.ppm")) + " " +
                           Quoted(folder.at("mosaic.jpg")))
                              .c_str()),
              0);

    const auto ppm = ReadFileBytes(folder.at("mosaic.ppm"));
    const int n = static_cast<int>(s.records.size());
    const int rows =
        zkr::MosaicHeight(ZKR::BlockArraySize(s.width, s.height, s.background, n, s.records.data()));
    // A binary PPM of 1000 columns and as many rows as MosaicHeight gives for the block array.
    const std::string header = "P6\n1000 " + std::to_string(rows) + "\n255\n";
    ASSERT_GE(ppm.size(), header.size());
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + static_cast<long>(header.size())), header);
    // Same decoder settings as ours (islow DCT, fancy upsampling): the same pixels, in red-green-blue order.
    TJPEGImage ours;
    ours.LoadFromMemory(file.data() + MosaicStart(file), file.size() - MosaicStart(file), u"mosaic");
    TBitmap mosaic;
    ours.AssignTo(mosaic);
    // Three bytes a pixel after the header, and nothing more.
    ASSERT_EQ(ppm.size(), header.size() + 3000u * static_cast<std::size_t>(rows));
    // The bitmap holds each pixel blue first, so channel ch of the PPM is byte 2 - ch of the scan
    // line.
    for (int i = 0; i < rows; ++i)
        for (int x = 0; x < 1000; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(ppm[header.size() + static_cast<std::size_t>(i * 3000 + x * 3 + ch)],
                          mosaic.ScanLine(i)[x * 3 + 2 - ch]);
}

TEST(ZkrFile, AnEmptyRecordListIsWrittenAsOneFullDensityRecordOfNoSize) {
    TempFolder folder;
    Saved s = Example();
    s.records.clear();
    Write(folder.at("a.zkr"), s);

    const auto file = ReadFileBytes(folder.at("a.zkr"));
    // With no records, the writer stores one record of zero size at density 100, which paints
    // nothing, so the file still holds a record.
    EXPECT_EQ(Int32At(file, 12), 1);
    EXPECT_EQ((std::vector<std::int32_t>{Int32At(file, 16), Int32At(file, 20), Int32At(file, 24),
                                         Int32At(file, 28), Int32At(file, 32)}),
              (std::vector<std::int32_t>{0, 0, 0, 0, 100}));
    EXPECT_EQ(Read(folder.at("a.zkr")).records, (std::vector<ZKR_RECT>{{0, 0, 0, 0, 100}}));
}

TEST(ZkrFile, StoredBackgroundOutsideOneToHundredComesBackAsStoredAndDecodesAtTheNearestEnd) {
    // 0 and -7 decode as level 1, 150 as level 100. Each file is written at the level it decodes
    // as, then its stored background at offset 8 is patched.
    const struct { int stored, decodedAs; } cases[] = {{0, 1}, {150, 100}, {-7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        TempFolder folder;
        Saved s = Example();
        s.background = c.decodedAs;
        Write(folder.at("a.zkr"), s);
        auto file = ReadFileBytes(folder.at("a.zkr"));
        SetInt32At(file, 8, c.stored);
        WriteFileBytes(folder.at("b.zkr"), file);

        const ZkrPicture read = Read(folder.at("b.zkr"));

        EXPECT_EQ(read.backgroundQuality, c.stored);
        // The patched file's pixels equal those of the file written at the level it decodes as.
        EXPECT_EQ(Pixels(read), Pixels(Read(folder.at("a.zkr"))));
    }
}

TEST(ZkrFile, AnEmptyBlockArrayIsWrittenAsOneBlackBlockRowAndReadsBackBlack) {
    TempFolder folder;
    Saved s = Example(30, 20);
    s.background = 0;
    // Background 0 and a record at level 0 leave no level from 1 to 100 in use, so no block is
    // coded. The mosaic is still one 1000 x 8 block row.
    s.records = {{0, 0, 5, 5, 0}};
    Write(folder.at("a.zkr"), s);

    std::vector<std::uint8_t> blocks;
    {
        TFileStream stream(UnicodeString::FromUtf8(folder.at("a.zkr")), fmOpenRead);
        // 36 bytes: the 16-byte header and the single 20-byte record.
        std::vector<std::uint8_t> skip(36);
        stream.ReadBuffer(skip.data(), skip.size());
        // 1000 x 8 pixels of 3 bytes: 24000.
        EXPECT_EQ(ZKR::Load(blocks, &stream), 1000 * 8 * 3);
    }
    EXPECT_TRUE(std::all_of(blocks.begin(), blocks.end(), [](std::uint8_t b) { return b == 0; }));
    const ZkrPicture read = Read(folder.at("a.zkr"));
    const auto pixels = Pixels(read);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(ZkrFile, AMosaicWithAPartialLastBlockRowReadsAsLoadThenDecodeGiveIt) {
    TempFolder folder;
    // Levels 100, 80, 60 and 30 of 40 x 30 have grids of 20, 12, 9 and 4 blocks: at most 45, fewer
    // than the 125 of one block row.
    const Saved s = Example(40, 30); // one block row of blocks
    Write(folder.at("a.zkr"), s);
    auto file = ReadFileBytes(folder.at("a.zkr"));
    file.resize(MosaicStart(file));
    TJPEGImage jpeg;
    TBitmap twelveRows;
    {
        TJPEGImage original;
        original.LoadFromMemory(ReadFileBytes(folder.at("a.zkr")).data() + MosaicStart(file),
                                ReadFileBytes(folder.at("a.zkr")).size() - MosaicStart(file), u"mosaic");
        original.AssignTo(twelveRows);
    }
    // A 12-row mosaic. Its first 8 rows copy the original block row; the other 4 end it part-way
    // through a second block row.
    jpeg.Bitmap().SetSize(1000, 12);
    std::copy(twelveRows.ScanLine(0), twelveRows.ScanLine(0) + 3000 * 8, jpeg.Bitmap().ScanLine(0));
    const auto mosaic = jpeg.SaveToMemory();
    file.insert(file.end(), mosaic.begin(), mosaic.end());
    WriteFileBytes(folder.at("b.zkr"), file);

    std::vector<std::uint8_t> blocks;
    std::vector<std::uint8_t> out(s.pixels.size(), 0);
    {
        TFileStream stream(UnicodeString::FromUtf8(folder.at("b.zkr")), fmOpenRead);
        std::vector<std::uint8_t> skip(MosaicStart(file));
        stream.ReadBuffer(skip.data(), skip.size());
        // Load reports the mosaic's 1000 x 12 x 3 = 36000 bytes but sizes blocks to whole block
        // rows, 2 x 24000 = 48000.
        EXPECT_EQ(ZKR::Load(blocks, &stream), 1000 * 12 * 3);
        EXPECT_EQ(blocks.size(), 48000u);
        const int n = static_cast<int>(s.records.size());
        ZKR::Decode(s.width, s.height, out.data(), blocks.data(), static_cast<unsigned>(blocks.size()),
                    s.background, n, s.records.data());
    }
    // ReadZkrFile must treat the partial block row as Load and Decode do.
    EXPECT_EQ(Pixels(Read(folder.at("b.zkr"))), out);
}

TEST(ZkrFile, ARefusedWriteLeavesAnExistingFileAsItWas) {
    TempFolder folder;
    const std::string path = folder.at("keep.zkr");
    // Three bytes that are no ZKR file, so the test can show that each refused write leaves them
    // as they are.
    WriteFileBytes(path, {1, 2, 3});
    const struct {
        const char* name;
        std::function<void(Saved&)> spoil;
        std::string message;
    } cases[] = {
        {"density", [](Saved& s) { s.records[1].density = 101; },
         "the density of record 2 101 lies outside the levels 0..100"},
        {"background", [](Saved& s) { s.background = -1; },
         "the background level -1 lies outside the levels 0..100"},
        {"quality", [](Saved& s) { s.quality = 0; }, "JPEG quality 0 lies outside 1..100"},
        {"size", [](Saved& s) { s.width = 0; }, "a picture of 0 x 160 pixels has no pixels to code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saved s = Example();
        c.spoil(s);
        try {
            Write(path, s);
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            // Each message starts with the path and a colon. Record numbers count from 1, so
            // records[1] is record 2.
            EXPECT_EQ(std::string(e.what()), path + ": " + c.message);
        }
        EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
    }
    // Null pixels are refused as well, here with 4 x 4 pixels and no records.
    EXPECT_THROW(WriteZkrFile(UnicodeString::FromUtf8(path), 4, 4, 50, {}, nullptr, 90), Exception);
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
}

// A good file spoiled one way each; every refusal names the file and what is wrong.
TEST(ZkrFile, RefusesBadFilesWithTheFileAndTheReason) {
    TempFolder folder;
    Write(folder.at("good.zkr"), Example());
    const auto good = ReadFileBytes(folder.at("good.zkr"));
    const std::size_t mosaic = MosaicStart(good);
    // withMosaic keeps the good header and records and swaps in another JPEG. withField patches
    // one 4-byte field of the good file.
    const auto withMosaic = [&](const std::vector<std::uint8_t>& jpeg) {
        std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(mosaic));
        bytes.insert(bytes.end(), jpeg.begin(), jpeg.end());
        return bytes;
    };
    const auto withField = [&](std::size_t at, std::int32_t value) {
        auto bytes = good;
        SetInt32At(bytes, at, value);
        return bytes;
    };

    // A greyscale mosaic, made by libjpeg's own encoder.
    std::vector<std::uint8_t> pgm{'P', '5', '\n', '1', '0', '0', '0', ' ', '8', '\n', '2', '5', '5', '\n'};
    // A 1000 x 8 binary greyscale image of value 128, its 8000 pixel bytes after the header.
    pgm.resize(pgm.size() + 8000, 128);
    WriteFileBytes(folder.at("grey.pgm"), pgm);
    ASSERT_EQ(std::system(("cjpeg -grayscale -outfile " + Quoted(folder.at("grey.jpg")) + " " +
                           Quoted(folder.at("grey.pgm")))
                              .c_str()),
              0);
    const auto greyJpeg = ReadFileBytes(folder.at("grey.jpg"));

    // 200 x 200 at level 100 needs 625 blocks, 120000 bytes: five block rows.
    Saved big = Example(200, 200);
    big.background = 100;
    // Level 100 is both the background and the empty record's density, so every one of the 25 x 25
    // blocks is needed: 625 x 192 = 120000 bytes.
    big.records = {{0, 0, 0, 0, 100}};
    Write(folder.at("big.zkr"), big);
    auto bigFile = ReadFileBytes(folder.at("big.zkr"));
    // 36 bytes keep the header and the one record. A single 1000 x 8 block row, 24000 bytes, takes
    // the place of the five that the header calls for.
    bigFile.resize(36);
    const auto oneRow = JpegOf(1000, 8, 90);
    bigFile.insert(bigFile.end(), oneRow.begin(), oneRow.end());

    // 43 bytes end inside record 2, which spans bytes 36 to 55. Record 2's density sits at 16 + 20
    // + 16 = 52, record 1's at 32. 50000 x 50000 x 3 is 7.5 billion bytes, past 2 GiB. With a
    // million records, the file ends inside the record just after the last whole one the good file
    // holds.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    } cases[] = {
        {"cut in the header",
         {good.begin(), good.begin() + 10},
         "the file ends inside its 16-byte header (it is 10 bytes long)"},
        {"cut in a record",
         {good.begin(), good.begin() + 43},
         "the file ends inside record 2 of 3 (it is 43 bytes long)"},
        {"cut before the mosaic",
         {good.begin(), good.begin() + static_cast<long>(mosaic)},
         "the file ends before its block mosaic"},
        {"width 0", withField(0, 0),
         "the header gives a picture of 0 x 160 pixels; a picture has at least 1 x 1"},
        {"negative height", withField(4, -1),
         "the header gives a picture of 240 x -1 pixels; a picture has at least 1 x 1"},
        {"huge picture",
         [&] {
             // Both fields are patched, since 50000 x 160 or 240 x 50000 alone stays far under 2
             // GiB.
             auto b = withField(0, 50000);
             SetInt32At(b, 4, 50000);
             return b;
         }(),
         "the header claims a picture of 50000 x 50000 pixels, beyond the 2 GiB of a 24-bit picture"},
        {"no records", withField(12, 0), "the header gives 0 records; a ZKR file holds at least 1"},
        {"more records than the file holds", withField(12, 1000000),
         "the file ends inside record " + std::to_string((good.size() - 16) / 20 + 1) +
             " of 1000000 (it is " + std::to_string(good.size()) + " bytes long)"},
        {"density above 100", withField(16 + 20 + 16, 101), "record 2 has density 101, outside 0..100"},
        {"negative density", withField(16 + 16, -1), "record 1 has density -1, outside 0..100"},
        {"greyscale mosaic", withMosaic(greyJpeg), "the block mosaic is a greyscale JPEG, not a colour one"},
        {"mosaic 1001 wide", withMosaic(JpegOf(1001, 8, 90)),
         "the block mosaic is 1001 pixels wide, not a multiple of 8"},
        {"mosaic too small", bigFile,
         "the block mosaic of 1000 x 8 pixels holds 24000 bytes, fewer than the 120000 that the header and "
         "records call for"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.at("bad.zkr");
        // Every case is written over the same path, which its message must begin with.
        WriteFileBytes(path, c.bytes);
        try {
            Read(path);
            ADD_FAILURE() << "read";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + c.reason);
        }
    }
}

TEST(ZkrFile, RefusesAMosaicTheJpegDecoderRefusesWithItsOwnWords) {
    TempFolder folder;
    Write(folder.at("good.zkr"), Example());
    auto bytes = ReadFileBytes(folder.at("good.zkr"));
    // Keeps the header, the records and the first half of the JPEG's bytes.
    bytes.resize(MosaicStart(bytes) + (bytes.size() - MosaicStart(bytes)) / 2);
    WriteFileBytes(folder.at("cut.zkr"), bytes);

    try {
        Read(folder.at("cut.zkr"));
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        // After the path comes the JPEG decoder's own message, as it gives it.
        EXPECT_EQ(std::string(e.what()), folder.at("cut.zkr") + ": Premature end of JPEG file");
    }
}

TEST(ZkrFile, RefusesAMosaicOfThousandsOfScansBeforeDecodingThemAll) {
    TempFolder folder;
    Write(folder.at("good.zkr"), Example());
    auto bytes = ReadFileBytes(folder.at("good.zkr"));
    TJPEGImage mosaic;
    mosaic.LoadFromMemory(bytes.data() + MosaicStart(bytes), bytes.size() - MosaicStart(bytes), u"mosaic");
    TBitmap picture;
    mosaic.AssignTo(picture);
    // The same mosaic pixels, encoded again with hundreds of scans. The reader refuses above 500.
    const std::vector<std::uint8_t> slow = EncodeJpeg(picture, JpegOptions{.hundredsOfScans = true});
    bytes.resize(MosaicStart(bytes));
    bytes.insert(bytes.end(), slow.begin(), slow.end());
    WriteFileBytes(folder.at("slow.zkr"), bytes);

    try {
        Read(folder.at("slow.zkr"));
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), folder.at("slow.zkr") + ": the JPEG data has more than 500 scans");
    }
}

TEST(ZkrFile, AMosaicLackingOnlyItsEndMarkerReadsAsTheJpegLayerReadsIt) {
    TempFolder folder;
    Write(folder.at("a.zkr"), Example());
    auto bytes = ReadFileBytes(folder.at("a.zkr"));
    // The writer ends the mosaic with the JPEG end marker, the file's last two bytes.
    ASSERT_EQ(bytes[bytes.size() - 2], 0xFF);
    ASSERT_EQ(bytes[bytes.size() - 1], 0xD9);
    bytes.resize(bytes.size() - 2);
    WriteFileBytes(folder.at("b.zkr"), bytes);

    // Without the marker, the reader must give the same pixels as with it.
    EXPECT_EQ(Pixels(Read(folder.at("b.zkr"))), Pixels(Read(folder.at("a.zkr"))));
}

TEST(ZkrFile, RefusesAFileThatCannotBeOpened) {
    TempFolder folder;
    try {
        Read(folder.at("missing.zkr"));
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        // The system's text for the failed open follows the path.
        EXPECT_EQ(std::string(e.what()),
                  folder.at("missing.zkr") + ": cannot open the file: No such file or directory");
    }
}

// A ZKR file put together field by field, for shapes the writer would take long to code.
std::vector<std::uint8_t> ZkrBytes(int width, int height, int background,
                                   const std::vector<ZKR_RECT>& records,
                                   const std::vector<std::uint8_t>& mosaic) {
    // Raw copies of ZKR_HEADER and the records, taken to be 16 and 20 bytes each, with no check on
    // their values.
    std::vector<std::uint8_t> bytes(16 + 20 * records.size());
    const ZKR_HEADER header{width, height, background, static_cast<std::int32_t>(records.size())};
    std::memcpy(bytes.data(), &header, 16);
    std::memcpy(bytes.data() + 16, records.data(), 20 * records.size());
    bytes.insert(bytes.end(), mosaic.begin(), mosaic.end());
    return bytes;
}

// The picture the reference coder decodes from the file's own mosaic: ZKR::Load, then the plain
// decode, on a black picture.
std::vector<std::uint8_t> ReferencePixels(const std::string& path) {
    TFileStream stream(UnicodeString::FromUtf8(path), fmOpenRead);
    ZKR_HEADER header;
    stream.ReadBuffer(&header, sizeof header);
    std::vector<ZKR_RECT> records(static_cast<std::size_t>(header.rectCount));
    stream.ReadBuffer(records.data(), records.size() * sizeof(ZKR_RECT));
    std::vector<std::uint8_t> blocks;
    ZKR::Load(blocks, &stream);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(header.width) * header.height * 3, 0);
    // ZkrDecodingBackground turns the stored background into the level that decoding uses, as 0
    // becomes 1 in the cases above.
    reference::Decode(header.width, header.height, out.data(), blocks.data(),
                      ZkrDecodingBackground(header.backgroundQuality), records);
    return out;
}

std::vector<ZKR_RECT> Overlapping(int count, int width, int height) {
    std::vector<ZKR_RECT> records;
    // Every record covers the whole picture, with densities 0..100 in turn, so the last one
    // decides every pixel. With 101 records that is density 100.
    for (int i = 0; i < count; ++i)
        records.push_back({0, 0, width, height, i % 101});
    return records;
}

// Record i is column i mod width, full height, at level 1 + i mod 100.
std::vector<ZKR_RECT> Strips(int count, int width, int height) {
    std::vector<ZKR_RECT> records;
    for (int i = 0; i < count; ++i)
        records.push_back({i % width, 0, 1, height, 1 + i % 100});
    return records;
}

// Files from elsewhere whose header and records claim far more blocks than their one block row
// of mosaic holds: refused with what they claim, without the picture or anything near its size
// ever existing (the records are weighed against the mosaic's header first).
TEST(ZkrFile, RefusesClaimsItsMosaicCannotBackBeforeThePictureExists) {
    // The strips leave column k at level 1 + k mod 100 in every row, at no edge of any grid.
    std::int64_t stripBlocks = 0;
    // At level c the 4000 x 4000 picture is a 5c x 5c grid. The columns at level c are k = c - 1,
    // c + 99 and so on below 4000, each in block column k * c / 800. Full-height strips need every
    // block row of such a column.
    for (int c = 1; c <= 100; ++c) {
        std::vector<bool> blockColumns(static_cast<std::size_t>(5 * c), false);
        for (int k = c - 1; k < 4000; k += 100)
            blockColumns[static_cast<std::size_t>(k * c / 800)] = true;
        stripBlocks += 5 * c * std::count(blockColumns.begin(), blockColumns.end(), true);
    }
    // Rows and columns 0..999 get level 100, a 125 x 125 corner of level-100 blocks. At level 1
    // each block spans 800 x 800 pixels, so the first lies wholly inside the corner, and only the
    // other 15 x 15 - 1 are needed.
    std::vector<ZKR_RECT> pixels1x1; // a million single pixels over the top left 1000 x 1000
    for (int i = 0; i < 1000000; ++i)
        pixels1x1.push_back({i % 1000, i / 1000, 1, 1, 100});
    // Row r of such a record starts at r * 12000 plus or minus 2 billion. Rows 0 to 1098 never
    // bring the run into the picture's 144 million pixels, so everything stays at background 100.
    std::vector<ZKR_RECT> farAway;
    for (int i = 0; i < 100; ++i) // runs that start rows away above or below the picture
        farAway.push_back({i % 2 ? 2000000000 : -2000000000, i, 1000, 1000, i});

    const struct {
        const char* name;
        int width, height, background;
        std::vector<ZKR_RECT> records;
        std::int64_t claimed; // bytes of blocks
    } cases[] = {
        {"12000 x 12000, 101 overlapping whole-picture records", 12000, 12000, 90,
         Overlapping(101, 12000, 12000), 1500LL * 1500 * 192},
        {"26000 x 27000, 101 overlapping whole-picture records", 26000, 27000, 90,
         Overlapping(101, 26000, 27000), 3250LL * 3375 * 192},
        {"4000 x 4000, 100000 full-height strips", 4000, 4000, 90, Strips(100000, 4000, 4000),
         stripBlocks * 192},
        // Level 1 (the background of 0 as decoded) holds every block but the first at level 1.
        {"a million 1 x 1 records", 12000, 12000, 0, pixels1x1, (125LL * 125 + 15 * 15 - 1) * 192},
        {"records far outside the picture", 12000, 12000, 100, farAway, 1500LL * 1500 * 192},
    };
    TempFolder folder;
    const auto oneBlockRow = JpegOf(1000, 8, 90);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.at("claims.zkr");
        // Each file carries one 24000-byte block row, however many blocks its records claim.
        const auto bytes = ZkrBytes(c.width, c.height, c.background, c.records, oneBlockRow);
        WriteFileBytes(path, bytes);
        // The bound allows three copies of the file and 8 MiB, whereas a 12000 x 12000 picture
        // alone would take 432 million bytes.
        const std::size_t peak = PeakLiveBytesDuring([&] {
            try {
                Read(path);
                ADD_FAILURE() << "read";
            } catch (const Exception& e) {
                EXPECT_EQ(std::string(e.what()),
                          path + ": the block mosaic of 1000 x 8 pixels holds 24000 bytes, fewer than the " +
                              std::to_string(c.claimed) + " that the header and records call for");
            }
        });
        // The file is read whole; the records' own working memory grows with them alone.
        EXPECT_LT(peak, 3 * bytes.size() + (8u << 20)) << "bytes held at the peak";
    }
}

// Shapes whose painted area is many times their picture open as the reference coder decodes them.
TEST(ZkrFile, CostlyShapesOfRecordsOpenAsTheReferenceDecodesThem) {
    const int width = 240, height = 160;
    std::vector<ZKR_RECT> nested, staircase, farOutside, single;
    // Record i starts i pixels in from each edge, so the 80 rectangles nest, each later one inside
    // the last.
    for (int i = 0; i < 80; ++i)
        nested.push_back({i, i, width - 2 * i, height - 2 * i, 20 + i});
    // Record i covers rows i onward at full width, so row i ends up at record i's level.
    for (int i = 0; i < height; ++i)
        staircase.push_back({0, i, width, height - i, 1 + (i * 7) % 100});
    farOutside = {{2000000000, 5, 30, 40, 70},
                  {-width * 10 + 5, 20, 30, 10, 40},   // ten rows up: starts at row 10, column 5
                  {5, -100000, 50, 100010, 100},       // only its last ten rows are inside
                  {-2000000000, 1, 2000000000, 3, 25}, // wider than the picture, wholly before it
                  {width - 3, 100, 10, 20, 55}};       // runs on into the next rows
    // Every other row, every third pixel, at levels 1..100.
    for (int j = 0; j < height; j += 2)
        for (int k = j % 4; k < width; k += 3)
            single.push_back({k, j, 1, 1, 1 + (j + k) % 100});
    const struct {
        const char* name;
        std::vector<ZKR_RECT> records;
    } cases[] = {
        {"overlapping whole-picture records", Overlapping(101, width, height)},
        {"full-height strips", Strips(5000, width, height)},
        {"nested rectangles", nested},
        {"a staircase of full-width records", staircase},
        {"records far outside the picture", farOutside},
        {"single pixels", single},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.at("shape.zkr");
        // Written with background 60 and quality 90. ReadZkrFile's pixels must equal those of Load
        // and the plain decode of the same file.
        WriteZkrFile(UnicodeString::FromUtf8(path), width, height, 60, c.records,
                     PhotoLikePicture(width, height, 3).data(), 90);
        EXPECT_EQ(Pixels(Read(path)), ReferencePixels(path));
    }
}

// Opening costs the picture and the decoded mosaic, and a little besides: neither a level map of
// four bytes a pixel nor a second picture, however the records overlap.
TEST(ZkrFile, OpeningHoldsLittleBesidesThePictureAndTheMosaic) {
    const int width = 2000, height = 1500;
    TempFolder folder;
    const std::string path = folder.at("a.zkr");
    // The last whole-picture record leaves every pixel at level 0 but for a small one on top, so
    // that the mosaic is small beside the picture.
    std::vector<ZKR_RECT> records = Overlapping(101, width, height);
    records.back().density = 0;
    // At level 100 this record touches block rows 12..37 and block columns 12..49, so 26 x 38 =
    // 988 blocks, eight block rows of mosaic.
    records.push_back({100, 100, 300, 200, 100});
    WriteZkrFile(UnicodeString::FromUtf8(path), width, height, 90, records,
                 PhotoLikePicture(width, height, 5).data(), 90);
    const std::size_t fileBytes = ReadFileBytes(path).size();
    TJPEGImage mosaic;
    const auto file = ReadFileBytes(path);
    mosaic.LoadFromMemory(file.data() + MosaicStart(file), file.size() - MosaicStart(file), u"mosaic");
    // The decoded mosaic holds 3 bytes for each of its 1000 x Height pixels.
    const std::size_t mosaicBytes = std::size_t{1000} * static_cast<std::size_t>(mosaic.Height()) * 3;
    const std::size_t pictureBytes = std::size_t{width} * height * 3;

    const std::size_t peak = PeakLiveBytesDuring([&] { Read(path); });

    // The bound covers the picture, one byte a pixel beside it, the decoded mosaic, the file's
    // bytes and 1 MiB. For 2000 x 1500 the picture is 9 million bytes and a byte a pixel is 3
    // million.
    EXPECT_LT(peak, pictureBytes + std::size_t{width} * height + mosaicBytes + fileBytes + (1u << 20));
}

// The mosaic is read only as far as its last needed block row: what follows is never decoded, so
// here the cut half of a mosaic far taller than the picture needs goes unnoticed.
TEST(ZkrFile, DecodingStopsAfterTheLastNeededBlockRow) {
    TBitmap tall;
    tall.SetSize(1000, 800);
    const auto noise = PhotoLikePicture(1000, 800, 7);
    std::copy(noise.begin(), noise.end(), tall.ScanLine(0));
    // An 800-row mosaic is 100 block rows, far more than these records need.
    auto mosaic = EncodeJpeg(tall);
    const std::vector<ZKR_RECT> records{{0, 0, 40, 30, 100}}; // 20 blocks: one block row
    TempFolder folder;
    WriteFileBytes(folder.at("whole.zkr"), ZkrBytes(40, 30, 0, records, mosaic));
    // The cut file keeps the first half of the mosaic's bytes. With background 0 only level 100 is
    // coded, so only the first block row counts.
    mosaic.resize(mosaic.size() / 2);
    WriteFileBytes(folder.at("cut.zkr"), ZkrBytes(40, 30, 0, records, mosaic));

    EXPECT_EQ(Pixels(Read(folder.at("cut.zkr"))), Pixels(Read(folder.at("whole.zkr"))));
}

} // namespace
