#include "editor/grey_map.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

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

std::uint8_t At(const TBitmap& b, int x, int y, int channel = 0) {
    return b.ScanLine(y)[x * 3 + channel];
}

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
    EXPECT_FALSE(RenderView(ViewMode::Result, picture.data(), 2, 2, 90, {}, untouched));
    EXPECT_EQ(untouched.Width(), 1);
    EXPECT_TRUE(RenderView(ViewMode::Source, picture.data(), 0, 2, 90, {}, untouched));
    EXPECT_EQ(untouched.Width(), 0) << "no picture: an empty view";
}

// The grey map painted the plain way: background, then every rectangle pixel by pixel.
std::vector<std::uint8_t> PaintedGreyMap(int w, int h, int background, std::span<const ZKR_RECT> rects) {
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
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-10, 30), size(-3, 20), level(-20, 120);
    std::vector<ZKR_RECT> rects;
    for (int i = 0; i < 60; ++i)
        rects.push_back({coordinate(random), coordinate(random), size(random), size(random), level(random)});
    // Rectangles whose right or bottom edge passes the int range, and empty ones.
    rects.push_back({INT_MAX - 1, 2, INT_MAX, 3, 100});
    rects.push_back({3, INT_MAX, 2, INT_MAX, 100});
    rects.push_back({-5, -5, INT_MAX, INT_MAX, 70});
    rects.push_back({4, 4, 0, 9, 100});
    rects.push_back({4, 4, 9, -1, 100});

    TBitmap view;
    ASSERT_TRUE(RenderView(ViewMode::Rectangles, Flat(w, h, 0).data(), w, h, 40, rects, view));
    const std::vector<std::uint8_t> expected = PaintedGreyMap(w, h, 40, rects);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), view.ScanLine(0)));
}

TEST(GreyMap, WritesOnlyThePictureBytesOfEachDestinationRow) {
    const int w = 3, h = 2;
    const std::size_t stride = 16; // 9 picture bytes and 7 of padding
    std::vector<std::uint8_t> dest(stride * h, 0xAB);
    const auto picture = Flat(w, h, 10);
    const ZKR_RECT rects[] = {{-100, -100, 1000, 1000, 0}};
    for (ViewMode mode : {ViewMode::Source, ViewMode::Rectangles, ViewMode::SourceAndRectangles}) {
        ASSERT_TRUE(RenderView(mode, picture.data(), w, h, 90, rects, dest.data(), stride));
        for (int y = 0; y < h; ++y)
            for (std::size_t k = 9; k < stride; ++k)
                EXPECT_EQ(dest[y * stride + k], 0xAB);
    }
    EXPECT_EQ(dest[0], MixByte(10, 255));
}

} // namespace
