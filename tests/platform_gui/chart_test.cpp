#include "platform/gui/chart.h"

#include <QCoreApplication>
#include <QtCharts/QXYSeries>
#include <gtest/gtest.h>

TEST(Chart, SeriesByIndexKeepThePointsAddedUntilCleared) {
    TChart chart(nullptr, u"Кривая контраста");
    TChartSeries* line = chart.AddSeries(TSeriesKind::Line);
    TChartSeries* point = chart.AddSeries(TSeriesKind::Point);
    EXPECT_EQ(chart.Series(0), line);
    EXPECT_EQ(chart.Series(1), point);
    for (int l = 0; l <= 100; ++l)
        line->AddXY(l, l * 2, u"", 0x0000FF);
    point->AddXY(80, 160, u"", 0x00FF00);
    EXPECT_EQ(line->Count(), 101);
    EXPECT_EQ(point->Count(), 1);
    EXPECT_EQ(line->Point(100).y, 200);
    EXPECT_EQ(point->Point(0).colour, 0x00FF00u);

    // Drawn at the next turn of the loop: the Qt series then holds the same points.
    QCoreApplication::processEvents();
    auto* drawn = qobject_cast<QXYSeries*>(chart.chart()->series().at(0));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->count(), 101);
    EXPECT_EQ(drawn->color(), QColor(255, 0, 0)); // 0x0000FF is red

    line->Clear();
    EXPECT_EQ(line->Count(), 0);
    chart.Flush();
    EXPECT_EQ(drawn->count(), 0);
}

TEST(Chart, ColoursAreReadAsBlueGreenRed) {
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xC00000), QColor(0, 0, 0xC0));
    EXPECT_EQ(ToQColor(0x008000), QColor(0, 0x80, 0));
}
