/*
 * Checks TChart and its axis helpers. Series keep their points in AddXY order until Clear. The Qt
 * series behind each one catches up on the next event-loop turn, or at once through Flush.
 * CountAxis, SpanAxis, AxisTicks and AxisLabel turn a data range into a scale, its ticks and their
 * labels, and the last test reads them back from the Qt category axes.
 */
#include "platform/gui/chart.h"

#include <QCoreApplication>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QXYSeries>
#include <gtest/gtest.h>

TEST(Chart, SeriesByIndexKeepThePointsAddedUntilCleared) {
    TChart chart(nullptr, u"Кривая контраста");
    TChartSeries* line = chart.AddSeries(TSeriesKind::Line);
    TChartSeries* point = chart.AddSeries(TSeriesKind::Point);
    EXPECT_EQ(chart.Series(0), line);
    EXPECT_EQ(chart.Series(1), point);
    // Adds 101 points with y twice x, so Point(100).y is 200.
    for (int l = 0; l <= 100; ++l)
        line->AddXY(l, l * 2, u"", 0x0000FF);
    point->AddXY(80, 160, u"", 0x00FF00);
    EXPECT_EQ(line->Count(), 101);
    EXPECT_EQ(point->Count(), 1);
    EXPECT_EQ(line->Point(100).y, 200);
    EXPECT_EQ(point->Point(0).colour, 0x00FF00u);

    // Drawn at the next turn of the loop: the Qt series then holds the same points.
    QCoreApplication::processEvents();
    // series().at(0) is the first added series. qobject_cast gives null if it is not an XY series,
    // and the ASSERT stops the test before that null is used.
    auto* drawn = qobject_cast<QXYSeries*>(chart.chart()->series().at(0));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->count(), 101);
    EXPECT_EQ(drawn->color(), QColor(255, 0, 0)); // 0x0000FF is red

    line->Clear();
    EXPECT_EQ(line->Count(), 0);
    // Clear empties the TChartSeries at once. Flush carries the empty state to the Qt series
    // without waiting for the event loop.
    chart.Flush();
    EXPECT_EQ(drawn->count(), 0);
}

TEST(Chart, ColoursAreReadAsBlueGreenRed) {
    // The low byte is red, the middle byte green and the high byte blue, so 0xC00000 gives blue
    // 0xC0.
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xC00000), QColor(0, 0, 0xC0));
    EXPECT_EQ(ToQColor(0x008000), QColor(0, 0x80, 0));
}

TEST(ChartAxis, CountsStartAtZeroAndEndOnARoundTick) {
    struct Case {
        double low, high;
        AxisScale expected;
    };
    // A non-negative range starts at 0, and max is rounded up to a whole number of steps. For
    // example, 0..255 with step 50 ends at 300, and 6..10006 with step 2000 runs from 0 to 12000.
    // A negative low is kept as the minimum.
    const Case cases[] = {
        {0, 0, {0, 1, 1}}, // an empty chart: 0 and 1, never 0.333333
        {0, 1, {0, 1, 1}}, // small counts keep whole steps
        {0, 7, {0, 7, 1}},
        {0, 9, {0, 10, 2}},
        {6, 10006, {0, 12000, 2000}},       // from 0, not from the smallest count
        {0, 250, {0, 250, 50}},             // the contrast curve's spans ...
        {0, 255, {0, 300, 50}},             // ... and one beyond the tick
        {0, 2003470, {0, 2500000, 500000}}, // a 12-megapixel histogram
        {5006, 687345, {0, 700000, 100000}},
        {0, 1e8, {0, 100000000, 20000000}}, // a count of 1e8 is a tick, not a label "1e+08"
        {-30, 40, {-30, 40, 10}},           // below zero, should a chart ever hold it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        const AxisScale scale = CountAxis(c.low, c.high);
        EXPECT_EQ(scale.min, c.expected.min);
        EXPECT_EQ(scale.max, c.expected.max);
        EXPECT_EQ(scale.step, c.expected.step);
    }
}

TEST(ChartAxis, PositionsSpanThePointsWithRoundTicksInside) {
    // SpanAxis keeps the data ends as min and max and only chooses a step. A single value 80
    // widens to 80..81 with step 1.
    EXPECT_EQ(SpanAxis(0, 255), (AxisScale{0, 255, 50}));
    EXPECT_EQ(SpanAxis(0, 100), (AxisScale{0, 100, 20}));
    EXPECT_EQ(SpanAxis(80, 80), (AxisScale{80, 81, 1}));
    EXPECT_EQ(AxisTicks(SpanAxis(0, 255)), (std::vector<double>{0, 50, 100, 150, 200, 250}));
    // Ticks are the multiples of step inside [min, max], so 3..17 with step 2 starts at 4 and
    // stops at 16.
    EXPECT_EQ(AxisTicks(SpanAxis(3, 17)), (std::vector<double>{4, 6, 8, 10, 12, 14, 16}));
    EXPECT_EQ(AxisTicks(AxisScale{-40, 40, 20}), (std::vector<double>{-40, -20, 0, 20, 40}));
}

TEST(ChartAxis, LabelsAreWholeNumbersGroupedInThreesWhenLarge) {
    // Values are rounded to whole numbers first, so 99999.6 becomes 100000. From 10000 upward,
    // groups of three digits are separated by no-break spaces, while 2000 stays ungrouped.
    const std::pair<double, const char16_t*> cases[] = {
        {0, u"0"},
        {50, u"50"},
        {2000, u"2000"},
        {10000, u"10\u00A0000"},
        {500000, u"500\u00A0000"},
        {2500000, u"2\u00A0500\u00A0000"},
        {100000000, u"100\u00A0000\u00A0000"},
        {-40, u"-40"},
        {-20000, u"-20\u00A0000"},
        {99999.6, u"100\u00A0000"},
    };
    for (const auto& [value, label] : cases)
        EXPECT_EQ(AxisLabel(value), UnicodeString(label)) << value;
}

TEST(Chart, AxesShowRoundTicksFromZero) {
    TChart chart(nullptr, u"Гистограмма изображения");
    TChartSeries* series = chart.AddSeries(TSeriesKind::Line);
    // Reads the first axis of an orientation. A non-category axis yields an empty list, so the
    // comparison fails instead of dereferencing null.
    const auto labels = [&chart](Qt::Orientation orientation) {
        auto* axis = qobject_cast<QCategoryAxis*>(chart.chart()->axes(orientation).at(0));
        return axis ? axis->categoriesLabels() : QStringList();
    };
    // Empty: 0 and 1 on both axes.
    EXPECT_EQ(labels(Qt::Horizontal), (QStringList{"0", "1"}));
    EXPECT_EQ(labels(Qt::Vertical), (QStringList{"0", "1"}));

    for (int i = 0; i < 256; ++i)
        series->AddXY(i, 6 + i * 7855, u"", 0xFFFFFF); // counts from 6 to 2,003,031
    chart.Flush();
    // X runs 0..255, which SpanAxis ticks every 50 up to 250.
    EXPECT_EQ(labels(Qt::Horizontal), (QStringList{"0", "50", "100", "150", "200", "250"}));
    const QString nbsp(QChar(0x00A0));
    // Counts 6..2,003,031 from CountAxis start at 0 with step 500 000, ending at 2 500 000.
    EXPECT_EQ(labels(Qt::Vertical),
              (QStringList{"0", "500" + nbsp + "000", "1" + nbsp + "000" + nbsp + "000",
                           "1" + nbsp + "500" + nbsp + "000", "2" + nbsp + "000" + nbsp + "000",
                           "2" + nbsp + "500" + nbsp + "000"}));
}
