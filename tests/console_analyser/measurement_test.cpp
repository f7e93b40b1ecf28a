/*
 * Tests the photo figures (colour count, brightness, contrast, noise and sharpness) at three
 * levels. measurePixels runs on small made-up blue, green, red pictures whose figures can be
 * worked by hand, and on large ones to catch 32-bit overflow. BandMeasurement, fed rows band by
 * band from top to bottom, must match referenceFigures, which applies the plain passes and figure
 * functions to the whole picture. analyze must decode PNG, BMP, JPEG and GIF files by extension to
 * the same figures, print a message for an unknown extension and throw an exception naming an
 * undecodable file.
 */
#include "common/picture_helpers.h"
#include "console_analyser/luminance.h"
#include "console_analyser/measurement.h"
#include "console_analyser/neighbour_pass.h"
#include "common/picture_decoding.h"
#include "console_analyser/quality_figures.h"
#include "platform/core/exception.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/gif_writer.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/photo_like.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// A tightly packed picture: three bytes per pixel in blue, green, red order, rows one after
// another with no padding, every byte set to the fill value (black by default).
struct Picture {
    int width, height;
    std::vector<std::uint8_t> bytes;
    Picture(int w, int h, std::uint8_t fill = 0)
        : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 3, fill) {}
    void set(int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        // The offset is worked out in size_t, not int.
        std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 3];
        p[0] = b, p[1] = g, p[2] = r;
    }
    PhotoInfo measure() const {
        PhotoInfo info;
        measurePixels(bytes.data(), width, height, info);
        return info;
    }
};

// Maps a luminance bin to the brightness percentage as ((bin - 128) x 100 + 12,800) / 255,
// truncated. Bin 0 gives 0, bin 128 gives 12,800 / 255 = 50, and bin 255 gives 25,500 / 255 = 100.
int brightnessOfBin(int bin) {
    return ((bin - 128) * 100 + 12800) / 255;
}

// A lone pixel fills a single bin and has no other pixel to differ from, so contrast, noise and
// sharpness are all 0.
TEST(Measurement, OnePixelHasNoContrastNoiseOrSharpness) {
    Picture picture(1, 1);
    picture.set(0, 0, 10, 200, 30);
    const PhotoInfo info = picture.measure();
    EXPECT_EQ(info.width, 1);
    EXPECT_EQ(info.height, 1);
    EXPECT_EQ(info.colors, 1);
    EXPECT_EQ(info.contrast, 0);
    EXPECT_EQ(info.noise, 0);
    EXPECT_EQ(info.sharpness, 0);
    EXPECT_EQ(info.brightness, brightnessOfBin(luminanceBinDirect(10, 200, 30)));
}

TEST(Measurement, FlatPicturesHaveOneColourAndBrightnessOfTheirBin) {
    struct Case {
        std::uint8_t value;
        int brightness;
    };
    // Grey 128 may land in bin 127 or 128, so its brightness is worked out from the direct bin:
    // 12,700 / 255 = 49 or 12,800 / 255 = 50.
    const Case cases[] = {{0, 0}, {255, 100}, {128, brightnessOfBin(luminanceBinDirect(128, 128, 128))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.value});
        const PhotoInfo info = Picture(37, 23, c.value).measure();
        EXPECT_EQ(info.colors, 1);
        EXPECT_EQ(info.contrast, 0);
        EXPECT_EQ(info.noise, 0);
        EXPECT_EQ(info.sharpness, 0);
        EXPECT_EQ(info.brightness, c.brightness);
    }
}

TEST(Measurement, HalfBlackHalfWhite) {
    Picture picture(100, 100);
    for (int y = 50; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            picture.set(x, y, 255, 255, 255);
    const PhotoInfo info = picture.measure();
    EXPECT_EQ(info.colors, 2);
    EXPECT_EQ(info.contrast, 100);  // bins 0 and 255 each hold half: the run 0..255
    EXPECT_EQ(info.brightness, 50); // mean offset -5000 / 10000 truncates to 0
    // The last black row sees three white neighbours (765 / 8 = 95), the first white row three
    // black ones (|255 - 1275 / 8| = 96): 100 pixels x 3 channels x 191 = 57,300.
    EXPECT_EQ(info.noise, 57'300 * 40 / 100 / 10'000);
    // 100 lower and 99 diagonal differences of 255 in 3 channels over 9 x 10,000 terms.
    EXPECT_EQ(info.sharpness, 29);
}

TEST(Measurement, LargeNoiseIsNoisyAndSharp) {
    std::mt19937 random(11);
    Picture picture(300, 200);
    for (auto& byte : picture.bytes)
        byte = static_cast<std::uint8_t>(random());
    const PhotoInfo info = picture.measure();
    // Among 60,000 random pixels only about 60,000^2 / 2^25, roughly 107, colours are expected to
    // repeat.
    EXPECT_GT(info.colors, 59'000);
    EXPECT_GT(info.contrast, 30);
    EXPECT_GT(info.noise, 0);
    EXPECT_EQ(info.sharpness, 100); // random bytes differ by about 104 root mean square
}

TEST(Measurement, NoisyPictureWithoutContrastHasNoNoise) {
    // Nine pixels in ten are black, so one bin holds 80 per cent: contrast 0.
    std::mt19937 random(5);
    Picture picture(200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (random() % 10 == 0) picture.set(x, y, 255, 255, 255);
    // Contrast is 0, and noiseFigure gives 0 for contrast 0 however large the noise sum; sharpness
    // still sees the black and white steps.
    const PhotoInfo info = picture.measure();
    EXPECT_EQ(info.contrast, 0);
    EXPECT_EQ(info.noise, 0);
    EXPECT_GT(info.sharpness, 50);
}

TEST(Measurement, FortyEightMegapixelsGiveTheFiguresOfASmallerPictureAlike) {
    // Uniform noise: its sums pass 2^31 at this size (noise, brightness, the span threshold),
    // while its figures do not depend on the size. Wrapped 32-bit sums would show at once.
    auto noise = [](int width, int height) {
        Picture picture(width, height);
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
        for (auto& byte : picture.bytes) {
            // Each byte is the top byte of a 64-bit linear congruential step. Unsigned products
            // wrap modulo 2^64 by rule, so the bytes are the same on every run.
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            byte = static_cast<std::uint8_t>(state >> 56);
        }
        return picture;
    };
    // Both pictures start from the same state, so the small one's 9,000,000 bytes are the first
    // bytes of the large one's.
    const PhotoInfo small = noise(2000, 1500).measure();
    const PhotoInfo large = noise(8000, 6000).measure();
    EXPECT_EQ(large.width, 8000);
    EXPECT_EQ(large.height, 6000);
    EXPECT_GT(large.colors, 15'500'000); // about 1 - e^-2.86 of the 2^24 colours occur
    // The tolerances allow for rounding between the two different random pictures.
    EXPECT_NEAR(large.brightness, small.brightness, 1);
    EXPECT_NEAR(large.contrast, small.contrast, 1);
    EXPECT_NEAR(large.noise, small.noise, 2);
    EXPECT_EQ(large.sharpness, 100);
    EXPECT_GT(large.noise, 50);
}

TEST(Measurement, PictureWithoutPixelsGivesZeros) {
    PhotoInfo info;
    info.colors = info.brightness = info.contrast = info.noise = info.sharpness = 7;
    // A null pixel pointer with width 0: every figure, prefilled with 7, must come back 0, while
    // width and height are still copied.
    measurePixels(nullptr, 0, 12, info);
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.height, 12);
    for (int figure : {info.colors, info.brightness, info.contrast, info.noise, info.sharpness})
        EXPECT_EQ(figure, 0);
}

// The figures worked out from the whole picture by the plain passes, to hold the banded
// measurement against.
PhotoInfo referenceFigures(const Picture& picture) {
    // The pixel count is taken in 64 bits.
    const std::int64_t pixelCount = static_cast<std::int64_t>(picture.width) * picture.height;
    std::int32_t lumHist[256];
    luminancePass(picture.bytes.data(), pixelCount, lumHist);
    const NeighbourSums sums = neighbourPass(picture.bytes.data(), picture.width, picture.height);
    PhotoInfo info;
    info.width = picture.width;
    info.height = picture.height;
    // countColors takes the whole picture at once, unlike the banded measurement.
    info.colors = countColors(picture.bytes.data(), picture.width, picture.height);
    info.brightness = brightnessPercent(lumHist, pixelCount);
    info.contrast = contrastPercent(lumHist, pixelCount);
    info.noise = noiseFigure(sums.noiseSum, info.contrast, pixelCount);
    info.sharpness = sharpnessPercent(sums.sharpSum, pixelCount);
    return info;
}

void expectSameFigures(const PhotoInfo& actual, const PhotoInfo& expected) {
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.colors, expected.colors);
    EXPECT_EQ(actual.brightness, expected.brightness);
    EXPECT_EQ(actual.contrast, expected.contrast);
    EXPECT_EQ(actual.noise, expected.noise);
    EXPECT_EQ(actual.sharpness, expected.sharpness);
}

// Rows come in bands of any height: a row compared across a band's edge must see the same
// neighbours as inside one, on the first and last row too.
TEST(BandMeasurement, AnySplitIntoBandsGivesTheFiguresOfTheWholePicture) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {13, 9}, {61, 37}};
    // Band heights, taken in turn until the picture is covered.
    const std::vector<std::vector<int>> splits = {{1000}, {1}, {2}, {1, 2, 3}, {3, 1}};
    for (const Size& size : sizes) {
        // Seeding from the size gives each picture the same bytes on every run and different bytes
        // between sizes.
        std::mt19937 random(static_cast<unsigned>(size.width * 100 + size.height));
        Picture picture(size.width, size.height);
        const TBitmap photo = MakePhotoLike(size.width, size.height, 6);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                // Row y of the TBitmap is read three bytes per pixel, in the same blue, green, red
                // order.
                const std::uint8_t* p = photo.ScanLine(y) + 3 * x;
                // Photo-like pixels with some extremes among them, so that every difference shows.
                if (random() % 5 == 0)
                    picture.set(x, y, random() % 2 ? 255 : 0, p[1], random() % 2 ? 0 : 255);
                else
                    picture.set(x, y, p[0], p[1], p[2]);
            }
        const PhotoInfo expected = referenceFigures(picture);
        for (const std::vector<int>& split : splits) {
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << ", bands of " << split[0]
                                            << (split.size() > 1 ? ", ..." : ""));
            // A fresh BandMeasurement for each split, so rows from an earlier split are not
            // counted again.
            BandMeasurement measurement(size.width, size.height);
            // With split {1, 2, 3} on height 9 the bands are 1, 2, 3, 1 and 2 rows, starting at
            // rows 0, 1, 3, 6 and 7; {1000} is one band clipped to the height.
            for (int row = 0, band = 0; row < size.height; ++band) {
                const int count =
                    std::min(split[static_cast<std::size_t>(band) % split.size()], size.height - row);
                // Each band goes in with its first row, its row count and a pointer to that row's
                // bytes, in order from top to bottom.
                measurement.add(row, count,
                                picture.bytes.data() + static_cast<std::size_t>(row) * size.width * 3);
                row += count;
            }
            PhotoInfo info;
            // finish fills the figures after the last band.
            measurement.finish(info);
            expectSameFigures(info, expected);
        }
    }
}

// Each test gets its own TempFolder and an 80 x 60 photo-like bitmap to encode.
class AnalyzeFiles : public testing::Test {
protected:
    TempFolder folder;
    TBitmap photo = MakePhotoLike(80, 60, 2);

    // Writes the bytes to a file of that name, runs analyze on a record holding only the name, and
    // expects the result 0.
    PhotoInfo analyzed(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        WriteFileBytes(folder.at(name), bytes);
        PhotoInfo info;
        info.name = UnicodeString::FromUtf8(folder.at(name));
        EXPECT_EQ(analyze(&info), 0);
        EXPECT_EQ(info.name.ToUtf8(), folder.at(name)); // read, never changed
        return info;
    }
};

// PNG and BMP keep pixels exactly, so their figures must equal measurePixels on the bitmap itself.
// The mixed-case extensions .Png and .BMP are accepted.
TEST_F(AnalyzeFiles, LosslessPicturesMeasureTheirOwnPixels) {
    PhotoInfo expected;
    measurePixels(photo.ScanLine(0), photo.Width(), photo.Height(), expected);
    {
        SCOPED_TRACE("png");
        expectSameFigures(analyzed("photo.Png", EncodePng(PngRecipeFromBitmap(photo))), expected);
    }
    {
        SCOPED_TRACE("bmp");
        expectSameFigures(analyzed("photo.BMP", EncodeBmp(BmpRecipeFromBitmap(photo))), expected);
    }
}

TEST_F(AnalyzeFiles, JpegAndGifAreDecodedByTheirExtension) {
    // JPEG is lossy, so only the size and a colour count above 100 are checked. The .Jpeg and .jpg
    // files hold the same encoding and must give the same count.
    const PhotoInfo jpeg = analyzed("photo.Jpeg", EncodeJpeg(photo));
    EXPECT_EQ(jpeg.width, 80);
    EXPECT_EQ(jpeg.height, 60);
    EXPECT_GT(jpeg.colors, 100);
    EXPECT_EQ(analyzed("photo.jpg", EncodeJpeg(photo)).colors, jpeg.colors);

    GifRecipe gif;
    gif.screenWidth = 4;
    gif.screenHeight = 2;
    gif.globalMap = {{0, 0, 0}, {255, 255, 255}};
    GifFrameRecipe frame;
    frame.width = 4;
    frame.height = 2;
    frame.indices = {0, 0, 0, 0, 1, 1, 1, 1}; // black over white
    gif.frames.push_back(frame);
    // Four black pixels over four white: two colours, an 80 per cent span from bin 0 to 255 for
    // contrast 100, and offsets of 4 x -128 + 4 x 127 = -4 over 8 pixels, which truncate to 0,
    // giving brightness 50.
    const PhotoInfo bands = analyzed("bands.gif", EncodeGif(gif));
    EXPECT_EQ(bands.colors, 2);
    EXPECT_EQ(bands.contrast, 100);
    EXPECT_EQ(bands.brightness, 50);
}

// A JPEG is measured band by band as it is decoded: the figures of its decoded picture, also
// for a picture of several bands whose last band is a single row, and for one row or column.
TEST_F(AnalyzeFiles, JpegMeasuredAsItIsDecodedGivesTheFiguresOfItsPicture) {
    struct Size {
        int width, height;
    };
    // 2000 x 97 leaves one row over a multiple of 32, while 3000 x 1 and 1 x 300 are a single row
    // and a single column.
    for (const Size size : {Size{2000, 3 * 32 + 1}, Size{3000, 1}, Size{1, 300}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const std::string name = "photo_" + std::to_string(size.width) + ".jpg";
        const PhotoInfo measured = analyzed(name, EncodeJpeg(MakePhotoLike(size.width, size.height, 8)));
        TBitmap decoded;
        // The same file is decoded whole and measured in one go; the figures measured as it was
        // decoded must match exactly.
        ASSERT_TRUE(LoadPictureByExtension(UnicodeString::FromUtf8(folder.at(name)), decoded));
        PhotoInfo expected;
        measurePixels(decoded.ScanLine(0), decoded.Width(), decoded.Height(), expected);
        expectSameFigures(measured, expected);
    }
}

TEST(Analyze, UnknownExtensionPrintsWrongExtensionAndLeavesTheRecord) {
    PhotoInfo info;
    info.name = u"notes.txt";
    info.width = 5;
    testing::internal::CaptureStdout();
    // analyze returns -1, prints the message and leaves the record's width untouched.
    EXPECT_EQ(analyze(&info), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "wrong extension!\n");
    EXPECT_EQ(info.width, 5);
}

TEST(Analyze, FileThatCannotBeDecodedRaisesAnExceptionNamingIt) {
    const TempFolder folder;
    const std::filesystem::path bad = folder.at("not_a_picture.png");
    // The .png extension gets past the extension check, so the failure comes from decoding the
    // text.
    std::ofstream(bad) << "plain text";
    PhotoInfo info;
    info.name = UnicodeString::FromUtf8(bad.string());
    try {
        analyze(&info);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        // rfind from position 0 finds the string only at the very start, so the message must begin
        // with the path followed by ": ".
        EXPECT_EQ(std::string(error.what()).rfind(bad.string() + ": ", 0), 0u) << error.what();
    }
}

} // namespace
