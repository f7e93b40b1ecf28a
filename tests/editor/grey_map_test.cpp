/*
 * Tests the grey map the view draws. GreyOfLevel turns a density level into a grey byte, and
 * MixByte blends a picture byte with a grey byte. RenderView fills a bitmap, or a strided buffer,
 * in the chosen view mode from a 3-byte-per-pixel picture, a background level and a list of
 * rectangles. Both the random and the hand-built rectangle lists are checked against a plain
 * painter in this file, so any faster drawing must give the same bytes.
 */
#include "editor/grey_map.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The expected greys fit (100 - level) * 255 / 100 rounded down, with the level held to 0..100.
// For example, 90 gives 10 * 255 / 100 = 25, and 1 gives 99 * 255 / 100 = 252.
TEST(GreyMap, GreyOfALevelStaysInsideTheByteRange) {
    const struct {
        int level, grey;
    } cases[] = {
        {100, 0},
        {90, 25},
        {50, 127},
        {1, 252},
        {0, 255},
        // Levels only files from elsewhere bring.
        {101, 0},
        {150, 0},
        {-5, 255},
        {INT_MAX, 0},
        {INT_MIN, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GreyOfLevel(c.level), c.grey);
    }
}

// For example, (200 + 25) / 2 = 112, and (0 + 1) / 2 = 0.
TEST(GreyMap, MixIsTheSumHalvedRoundedDown) {
    EXPECT_EQ(MixByte(200, 25), 112);
    EXPECT_EQ(MixByte(200, 0), 100);
    EXPECT_EQ(MixByte(255, 255), 255);
    EXPECT_EQ(MixByte(0, 1), 0);
}

// A picture of w x h pixels whose bytes all hold value.
std::vector<std::uint8_t> Flat(int w, int h, std::uint8_t value) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3, value);
}

// Pixels take three bytes, so channel c of pixel x sits at byte x * 3 + c of its row.
std::uint8_t At(const TBitmap& b, int x, int y, int channel = 0) {
    return b.ScanLine(y)[x * 3 + channel];
}

// The rectangle at 1,1, 2 x 2, covers x and y 1..2 at level 100, which is black (0). The
// background at 90 gives 25. Mixed with the picture's 200 this gives (200 + 0) / 2 = 100 inside
// and (200 + 25) / 2 = 112 outside. The grey view does not depend on the picture.
TEST(GreyMap, BackgroundNinetyAroundARectangleOfDensityHundred) {
    const auto picture = Flat(6, 4, 200);
    const ZKR_RECT rects[] = {{1, 1, 2, 2, 100}};
    TBitmap grey, mixed;
    ASSERT_TRUE(RenderView(ViewMode::Rectangles, picture.data(), 6, 4, 90, rects, grey));
    ASSERT_TRUE(RenderView(ViewMode::SourceAndRectangles, picture.data(), 6, 4, 90, rects, mixed));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            for (int c = 0; c < 3; ++c) {
                const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                SCOPED_TRACE(testing::Message() << x << "," << y << " byte " << c);
                EXPECT_EQ(At(grey, x, y, c), inside ? 0 : 25);
                EXPECT_EQ(At(mixed, x, y, c), inside ? 100 : 112);
            }
}

TEST(GreyMap, SourceCopiesAndResultDrawsNothing) {
    std::vector<std::uint8_t> picture(2 * 2 * 3);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint8_t>(i * 20);
    TBitmap view;
    ASSERT_TRUE(RenderView(ViewMode::Source, picture.data(), 2, 2, 90, {}, view));
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), view.ScanLine(0)));

    TBitmap untouched;
    untouched.SetSize(1, 1);
    // The Result mode draws nothing: it returns false and leaves the 1 x 1 bitmap as it was.
    EXPECT_FALSE(RenderView(ViewMode::Result, picture.data(), 2, 2, 90, {}, untouched));
    EXPECT_EQ(untouched.Width(), 1);
    // A picture of width 0 still succeeds, and leaves the bitmap empty.
    EXPECT_TRUE(RenderView(ViewMode::Source, picture.data(), 0, 2, 90, {}, untouched));
    EXPECT_EQ(untouched.Width(), 0) << "no picture: an empty view";
}

// The grey map painted the plain way: background, then every rectangle pixel by pixel.
std::vector<std::uint8_t> PaintedGreyMap(int w, int h, int background, std::span<const ZKR_RECT> rects) {
    // Later rectangles overwrite earlier ones. The bounds are worked in long long, so r.y +
    // r.height past INT_MAX clips to the picture instead of wrapping. A zero or negative side
    // gives an empty loop, so it paints nothing.
    std::vector<std::uint8_t> map = Flat(w, h, static_cast<std::uint8_t>(GreyOfLevel(background)));
    for (const ZKR_RECT& r : rects)
        for (long long y = std::max(r.y, 0);
             y < std::min<long long>(static_cast<long long>(r.y) + r.height, h); ++y)
            for (long long x = std::max(r.x, 0);
                 x < std::min<long long>(static_cast<long long>(r.x) + r.width, w); ++x)
                for (int c = 0; c < 3; ++c)
                    map[static_cast<std::size_t>((y * w + x) * 3 + c)] =
                        static_cast<std::uint8_t>(GreyOfLevel(r.density));
    return map;
}

TEST(GreyMap, LaterRectanglesPaintOverEarlierOnesClippedToThePicture) {
    const int w = 23, h = 17;
    // A fixed seed makes every run use the same rectangles. Coordinates from -10 reach past every
    // edge, sizes down to -3 give empty rectangles, and levels from -20 to 120 leave the 0..100
    // range.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-10, 30), size(-3, 20), level(-20, 120);
    std::vector<ZKR_RECT> rects;
    for (int i = 0; i < 60; ++i)
        rects.push_back({coordinate(random), coordinate(random), size(random), size(random), level(random)});
    // Rectangles whose right or bottom edge passes the int range, and empty ones.
    rects.push_back({INT_MAX - 1, 2, INT_MAX, 3, 100});
    // The top lies at INT_MAX, far below the picture, and the bottom would pass the int range.
    rects.push_back({3, INT_MAX, 2, INT_MAX, 100});
    rects.push_back({-5, -5, INT_MAX, INT_MAX, 70});
    // A width of 0 and a height of -1 must both paint nothing.
    rects.push_back({4, 4, 0, 9, 100});
    rects.push_back({4, 4, 9, -1, 100});

    TBitmap view;
    ASSERT_TRUE(RenderView(ViewMode::Rectangles, Flat(w, h, 0).data(), w, h, 40, rects, view));
    const std::vector<std::uint8_t> expected = PaintedGreyMap(w, h, 40, rects);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), view.ScanLine(0)));
}

// A picture whose bytes differ from pixel to pixel and channel to channel, to see the mix.
std::vector<std::uint8_t> Varied(int w, int h) {
    // The uint8_t cast keeps i * 37 + i / 7 modulo 256, so neighbouring bytes differ.
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    return picture;
}

struct Shape {
    const char* name;
    int width, height, background;
    std::vector<ZKR_RECT> rects;
};

// Seeded at 11, so the costly shapes are the same on every run.
std::vector<Shape> Shapes() {
    std::mt19937 random(11);
    const auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<Shape> shapes;

    // Single pixels in table order among rectangles, so that pixels lie both under and over them,
    // and short rows around the width where a row stops being short.
    Shape mixed{"pixels and short rows among rectangles", 40, 30, 60, {}};
    for (int i = 0; i < 600; ++i) {
        // Of the six draws, 0 gives a rectangle, 1 gives a one-pixel-high run 1 to 12 wide, and 2
        // to 5 give single pixels. Most entries are therefore pixels.
        switch (in(0, 5)) {
        case 0:
            mixed.rects.push_back({in(-5, 40), in(-5, 30), in(1, 25), in(1, 20), in(0, 100)});
            break;
        case 1:
            mixed.rects.push_back({in(-3, 40), in(-1, 30), in(1, 12), 1, in(0, 100)});
            break;
        default:
            mixed.rects.push_back({in(0, 39), in(0, 29), 1, 1, in(0, 100)});
            break;
        }
    }
    shapes.push_back(mixed);

    // Rows of one pixel stacked in the same rows, overlapping, with a few tall rectangles.
    Shape rows{"overlapping one-row runs in the same rows", 30, 6, 10, {}};
    // Every 25th entry is a rectangle as tall as the picture's 6 rows. The others are one-row runs
    // that may start 2 pixels left of the picture.
    for (int i = 0; i < 300; ++i)
        rows.rects.push_back(i % 25 == 0 ? ZKR_RECT{in(0, 29), 0, in(1, 9), 6, in(0, 100)}
                                         : ZKR_RECT{in(-2, 29), in(0, 5), in(1, 11), 1, in(0, 100)});
    shapes.push_back(rows);

    // A wide, short picture with few rectangles beside its columns, and a tall, narrow one with few
    // beside its rows.
    Shape wide{"wide picture", 3000, 9, 90, {}};
    for (int i = 0; i < 120; ++i)
        wide.rects.push_back({in(-50, 3000), in(-2, 9), in(1, 400), in(1, 5), in(0, 100)});
    shapes.push_back(wide);
    Shape tall{"tall picture", 7, 2500, 90, {}};
    for (int i = 0; i < 40; ++i)
        tall.rects.push_back({in(-2, 7), in(-50, 2500), in(1, 5), in(1, 300), in(0, 100)});
    shapes.push_back(tall);

    // Shapes whose painted area is many times the picture.
    Shape nested{"nested rectangles, the innermost last", 70, 60, 5, {}};
    for (int i = 0; i < 200; ++i) {
        // Ring r insets each side by r. Rings 0..29 give widths 70 down to 12 and heights 60 down
        // to 2, and each ring repeats about 7 times. The density (i * 13) % 101 stays within
        // 0..100.
        const int ring = i % 30;
        nested.rects.push_back({ring, ring, 70 - 2 * ring, 60 - 2 * ring, (i * 13) % 101});
    }
    shapes.push_back(nested);
    Shape staircase{"a staircase of full-width rectangles", 50, 40, 50, {}};
    // Step y = i % 40 runs to the picture's bottom, since its height is 40 - y. Each step covers
    // all the later, shorter ones.
    for (int i = 0; i < 200; ++i)
        staircase.rects.push_back({0, i % 40, 50, 40 - i % 40, (i * 7) % 101});
    shapes.push_back(staircase);
    Shape strips{"full-height strips with single pixels over them", 64, 20, 50, {}};
    // When i % 3 is nonzero, which is two entries in three, the entry is a full-height strip.
    // Otherwise it is a single pixel that may land over a strip.
    for (int i = 0; i < 300; ++i)
        strips.rects.push_back(i % 3 ? ZKR_RECT{in(0, 63), 0, 1, 20, in(0, 100)}
                                     : ZKR_RECT{in(0, 63), in(0, 19), 1, 1, in(0, 100)});
    shapes.push_back(strips);

    // Rectangles cut by the picture's edges or lying beyond them, of no size or negative size, with
    // sides that pass the int range, and levels outside 0..100 (white below 0, black above 100).
    shapes.push_back({"cut, empty, huge and out-of-range rectangles",
                      23,
                      17,
                      130,
                      {{-5, -5, 8, 8, 100},
                       {20, 15, 10, 10, 70},
                       {-100, 3, 50, 1, -20},
                       {5, -100, 1, 200, 250},
                       {30, 2, 5, 5, 100},
                       {2, 30, 5, 5, 100},
                       {4, 4, 0, 9, 0},
                       {4, 4, 9, -1, 0},
                       {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0},
                       {INT_MAX - 1, 2, INT_MAX, 3, 0},
                       {3, INT_MAX, 2, INT_MAX, 0},
                       {-5, -5, INT_MAX, INT_MAX, 40},
                       {6, 6, 1, 1, INT_MAX},
                       {7, 6, 1, 1, INT_MIN},
                       {1, 1, 3, 3, 101}}});
    return shapes;
}

TEST(GreyMap, CostlyShapesDrawAsPaintingEachRectangleInTurn) {
    // The grey view must equal the painter's map byte for byte. The mixed view must equal MixByte
    // of each varied picture byte with that map's byte.
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const int w = shape.width, h = shape.height;
        const std::vector<std::uint8_t> expected = PaintedGreyMap(w, h, shape.background, shape.rects);
        const std::vector<std::uint8_t> picture = Varied(w, h);
        TBitmap grey, mixed;
        ASSERT_TRUE(
            RenderView(ViewMode::Rectangles, picture.data(), w, h, shape.background, shape.rects, grey));
        ASSERT_TRUE(RenderView(ViewMode::SourceAndRectangles, picture.data(), w, h, shape.background,
                               shape.rects, mixed));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), grey.ScanLine(0)));
        std::vector<std::uint8_t> expectedMix(expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            expectedMix[i] = MixByte(picture[i], expected[i]);
        EXPECT_TRUE(std::equal(expectedMix.begin(), expectedMix.end(), mixed.ScanLine(0)));
    }
}

TEST(GreyMap, WritesOnlyThePictureBytesOfEachDestinationRow) {
    const int w = 3, h = 2;
    // This calls the RenderView overload that writes into a raw buffer with a row stride. The
    // stride exceeds the picture's 3 * 3 = 9 bytes a row, so the padding must stay 0xAB.
    const std::size_t stride = 16; // 9 picture bytes and 7 of padding
    std::vector<std::uint8_t> dest(stride * h, 0xAB);
    const auto picture = Flat(w, h, 10);
    // One rectangle at level 0 covers the whole picture, so every grey byte is 255.
    const ZKR_RECT rects[] = {{-100, -100, 1000, 1000, 0}};
    for (ViewMode mode : {ViewMode::Source, ViewMode::Rectangles, ViewMode::SourceAndRectangles}) {
        ASSERT_TRUE(RenderView(mode, picture.data(), w, h, 90, rects, dest.data(), stride));
        for (int y = 0; y < h; ++y)
            for (std::size_t k = 9; k < stride; ++k)
                EXPECT_EQ(dest[y * stride + k], 0xAB);
    }
    // The last mode drawn is SourceAndRectangles, so the first byte holds (10 + 255) / 2 = 132.
    EXPECT_EQ(dest[0], MixByte(10, 255));
}

} // namespace
